/*
 * Turns the command line into an options record or a single error message. The arguments are
 * walked once from left to right, each checked as it is read, and the first bad one ends the
 * parse. Rules that involve several options wait until the walk is over, so the order in which
 * they were typed does not matter to them. Nothing is printed here: main looks at the error first,
 * then at the help flag, and prints the usage text for either.
 */
#include "app/options.h"

#include <charconv>

#include "app/driver/script.h"
#include "engine/core/safe_text.h"
#include "game/data/run_mode.h"

namespace app {

namespace {

// Accepts a whole decimal number and nothing else: from_chars skips no spaces and takes no plus
// sign, and reports a number too large for long long through ec. A minus sign does pass, so
// callers check the range themselves.
bool ParseInteger(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: for "12x" from_chars succeeds with 12 but stops at the x, before the
  // end. The output may already hold 12 then, so it counts only when the result is true.
  return ec == std::errc() && p == end;
}

// "WxH", each from the window's smallest size to a large screen's.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "540x960" gives "540" and "960". A second x stays in the height part,
  // so "540x960x2" fails there as a number.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long long w = 0;
  long long h = 0;
  if (!ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h)) return false;
  // The range is checked while the values are still long long, so the casts to int below cannot
  // cut a huge number down to a plausible one.
  if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // Written only once both sides have passed, so a rejected size leaves the caller's width and
  // height as they were.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::string UsageText() {
  return "Usage: merge-suits [options]\n"
         "\n"
         "  --headless          run without a window (for scripts and tests)\n"
         "  --silent            open no sound device (the windowed game runs silent)\n"
         "  --window WxH        the window's size in points (default 540x960; 1080x1920 draws the\n"
         "                      reference screen pixel for pixel)\n"
         "  --scene FILE        scene file to build (default: Resources/Scenes/Main.json)\n"
         "  --frames N          run N frames of 1/60 s, then exit\n"
         "  --script FILE       play a scenario script (one command a line; see README); in the\n"
         "                      window its frames are drawn, and `screenshot FILE` saves one\n"
         "  --seed S            seed of the random source (default 1)\n"
         "  --data DIR          take EnemyData.json, PieceData.json, PickerItemData.json and\n"
         "                      StageEnemyData.json from DIR instead of the resources\n"
         "  --prefs FILE        key-value store file (default: the user's data folder)\n"
         "  --resources DIR     resource root (default: the source tree's Resources)\n"
         "  --bot NAME          play whole runs headless with the strategy idle, random, greedy\n"
         "                      or expert; one JSON line per run, then a summary line\n"
         "  --runs N            runs to play (default 1), from seeds S, S + 1, ...\n"
         "  --jobs J            threads to play them on (default 1); the output is the same\n"
         "  --ad accept|decline what the bot answers the video offer (default decline)\n"
         "  --record FILE       write the played run as a driver script (several runs: FILE with\n"
         "                      the seed before its extension); in the window, what the player\n"
         "                      does, frame by frame\n"
         "  --guide             with --script or --bot: start the first-run guide as on a player's\n"
         "                      first start (unless the prefs record it finished or skipped)\n"
         "  --mode MODE         start in the lobby with normal, hard, endless or daily chosen\n"
         "                      (for --bot, --headless and --script; the remembered choice stays)\n"
         "  --date YYYY-MM-DD   the day the Daily plays (default today, UTC)\n"
         "  --no-timing         print wall-clock figures as 0, so that outputs compare as text\n"
         "  --help              show this text\n";
}

// Returns early with the error set at the first problem, leaving the options only partly filled
// in, so a caller must test the error before using them. A repeated option overwrites its earlier
// value.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves the loop's index past it, so that it is not
    // read again as an option. As the last argument, "--seed" has nothing to take and yields
    // "--seed needs a value".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--silent") {
      o.silent = true;
    } else if (a == "--window") {
      if (!value(v)) return r;
      if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
        r.error = "--window: " + engine::QuoteText(v) + " is not a size WxH from " +
                  std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) + " to " +
                  std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide);
        return r;
      }
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return r;
    } else if (a == "--resources") {
      if (!value(o.resources)) return r;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      long long n = 0;
      if (!ParseInteger(v, n) || n < 0) {
        r.error = "--frames: " + engine::QuoteText(v) + " is not a count of frames";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      long long n = 0;
      if (!ParseInteger(v, n) || n < 0) {
        r.error = "--seed: " + engine::QuoteText(v) + " is not a non-negative integer";
        return r;
      }
      // Negative numbers are already refused; -1 would otherwise turn into the largest unsigned
      // value here.
      o.seed = static_cast<std::uint64_t>(n);
      // Kept apart from the number because an explicit "--seed 1" looks just like the default.
      o.seedGiven = true;
    } else if (a == "--bot") {
      if (!value(o.bot)) return r;
      if (o.bot != "idle" && o.bot != "random" && o.bot != "greedy" && o.bot != "expert") {
        r.error = "--bot: " + engine::QuoteText(o.bot) + " is not one of idle, random, greedy, expert";
        return r;
      }
      // Bot runs are headless whether or not --headless was given.
      o.headless = true;
    } else if (a == "--runs" || a == "--jobs") {
      if (!value(v)) return r;
      long long n = 0;
      // Only --jobs has an upper limit, which also keeps its cast to int below exact.
      if (!ParseInteger(v, n) || n < 1 || (a == "--jobs" && n > 256)) {
        r.error = a + ": " + engine::QuoteText(v) + " is not a count" +
                  (a == "--jobs" ? " from 1 to 256" : " of 1 or more");
        return r;
      }
      if (a == "--runs") {
        o.runs = n;
      } else {
        o.jobs = static_cast<int>(n);
      }
    } else if (a == "--ad") {
      if (!value(v)) return r;
      if (v != "accept" && v != "decline") {
        r.error = "--ad: " + engine::QuoteText(v) + " is not accept or decline";
        return r;
      }
      o.acceptAd = v == "accept";
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--guide") {
      o.guide = true;
    } else if (a == "--mode") {
      if (!value(o.mode)) return r;
      // Used only as a check here; the mode stays in the options as text.
      if (!game::ParseRunMode(o.mode)) {
        r.error = "--mode: " + engine::QuoteText(o.mode) + " is not one of normal, hard, endless, daily";
        return r;
      }
    } else if (a == "--date") {
      if (!value(o.date)) return r;
      if (!game::IsRunDate(o.date)) {
        r.error = "--date: " + engine::QuoteText(o.date) + " is not a date YYYY-MM-DD";
        return r;
      }
    } else if (a == "--no-timing") {
      o.noTiming = true;
    } else {
      r.error = "unknown option " + engine::QuoteText(a);
      return r;
    }
  }
  // Run k plays seed S + k, and a recording of any run must read back: the last seed may not pass
  // the largest one a script's header takes.
  if (o.seed + static_cast<std::uint64_t>(o.runs - 1) > kMaxSeed) {
    r.error = "--runs: " + std::to_string(o.runs) + " runs from seed " + std::to_string(o.seed) +
              " go past the largest seed, " + std::to_string(kMaxSeed);
    return r;
  }
  if (!o.bot.empty() && (!o.script.empty() || o.frames)) {
    r.error = "--bot plays on its own; it takes no --script or --frames";
    return r;
  }
  // The window records what the player does; a script or counted frames have nothing to record.
  if (o.bot.empty() && !o.record.empty() && (o.headless || !o.script.empty() || o.frames)) {
    r.error =
        "--record needs --bot, or the windowed game played by hand (no --headless, --script or --frames)";
    return r;
  }
  return r;
}

}  // namespace app
