/*
 * Turns script text into commands and header settings, and turns both back into script text.
 * ParseScript goes line by line: Words splits a line, kCommandShapes gives the kind and argument
 * form of its first word, and ParseArgs checks the rest and fills a Command. These helpers return
 * a message on trouble and an empty string on success, and the first message ends the parse.
 * FormatCommand and RecordHeader go the other way, with ScriptWord for paths and WriteNumber for
 * fractional values, so a change to what one side writes must match what the other reads.
 */
#include "app/driver/script.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <type_traits>

#include "engine/core/safe_text.h"
#include "game/data/run_mode.h"
#include "game/text/language.h"

namespace app {

namespace {

// A fixed list, so the result does not depend on the locale and negative char values need no care.
// ParseScript names the same characters when it looks for a blank line.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The words of a line: runs of characters other than spaces, or a word in double quotes, which may
// hold spaces and the escapes \\, \" and \xHH (how a recorded folder of any name is written). An
// empty string on success, else what is wrong.
std::string Words(std::string_view line, std::vector<std::string>& out) {
  // No name a command takes can hold one, and a file name would be cut there.
  if (line.find('\0') != std::string_view::npos) return "the line holds a NUL byte";
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i == line.size()) return {};
    std::string word;
    // Only a quote at the start of a word opens quoting. In a bare word backslashes and later
    // quotes are plain characters, which ScriptWord relies on.
    if (line[i] != '"') {
      while (i < line.size() && !IsSpace(line[i])) word += line[i++];
      out.push_back(std::move(word));
      continue;
    }
    // Starts past the opening quote. The loop is left normally only at the closing quote; reaching
    // the end of the line first is an error, so a quoted word cannot span lines.
    for (++i;; ++i) {
      if (i == line.size()) return "a quoted word has no closing quote";
      if (line[i] == '"') break;
      if (line[i] != '\\') {
        word += line[i];
        continue;
      }
      // The size test comes first so that a backslash at the end of the line does not cause a read
      // past it.
      if (i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
        word += line[++i];
      } else if (i + 3 < line.size() && line[i + 1] == 'x' && HexDigit(line[i + 2]) >= 0 &&
                 HexDigit(line[i + 3]) >= 0 && (line[i + 2] != '0' || line[i + 3] != '0')) {
        // For \x2F the digits 2 and 15 give 2 * 16 + 15 = 47, a slash. i then stands on the last
        // digit and the loop's ++i moves past it.
        word += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
        i += 3;
      } else {
        return "a quoted word has a bad escape (only \\\\, \\\" and \\xHH from \\x01)";
      }
    }
    ++i;
    if (i < line.size() && !IsSpace(line[i])) return "a quoted word is followed by more text";
    // A quoted word may be empty and still counts as a word.
    out.push_back(std::move(word));
  }
}

// Takes a whole decimal integer in long long range, with no '+' and nothing after it. out may
// change even on failure: "12x" stores 12 and returns false, so use it only when the result is
// true.
bool ToInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && p == end;
}

bool ToNumber(const std::string& s, double& out) {
  // What from_chars reads (no sign but '-', '.' the decimal point whatever the locale); its
  // floating-point form is not in every standard library we build with.
  if (s.empty() || s[0] == '+') return false;
  std::istringstream in{s};
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  // Anything left after the number fails it, so "1.5s" is refused; out is written only on success.
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// One row of the command table: the first word of a line, the kind it starts as, and which case of
// ParseArgs reads the words after it.
struct ArgShape {
  const char* word;
  CommandKind kind;
  enum Args {
    None,
    Count,
    Secs,
    Point,
    TouchArgs,
    Index,
    AdWord,
    FocusWord,
    SettingsWord,
    StatsWord,
    HistoryWord,
    File,
    SeedArg,
    Folder,
    FrameSecs,
    Pointer,
    YesNo,
    GuideWord,
    ModeWord,
    DateWord
  } args;
};

// ParseScript searches this by word, FormatCommand's fallback by kind. For ad, focus and input the
// kind is only a starting value, and ParseArgs sets the exact one from the second word. A new
// command without arguments needs a kind and a row here, but no case in FormatCommand.
constexpr ArgShape kCommandShapes[] = {
    {"play", CommandKind::Play, ArgShape::None},
    {"continue", CommandKind::Continue, ArgShape::None},
    {"skip", CommandKind::Skip, ArgShape::None},
    {"speed", CommandKind::Speed, ArgShape::None},
    {"pause", CommandKind::Pause, ArgShape::None},
    {"frames", CommandKind::Frames, ArgShape::Count},
    {"seconds", CommandKind::Seconds, ArgShape::Secs},
    {"press", CommandKind::Press, ArgShape::Point},
    {"move", CommandKind::Move, ArgShape::Point},
    {"release", CommandKind::Release, ArgShape::Point},
    {"touch", CommandKind::Touch, ArgShape::TouchArgs},
    {"buy", CommandKind::Buy, ArgShape::Index},
    {"buy-leave", CommandKind::BuyLeave, ArgShape::Index},
    {"open-shop", CommandKind::OpenShop, ArgShape::None},
    {"refresh", CommandKind::Refresh, ArgShape::None},
    {"close-shop", CommandKind::CloseShop, ArgShape::None},
    {"ticket", CommandKind::Ticket, ArgShape::Index},
    {"ad", CommandKind::AdAccept, ArgShape::AdWord},
    {"focus", CommandKind::FocusLost, ArgShape::FocusWord},
    {"settings", CommandKind::Settings, ArgShape::SettingsWord},
    {"stats", CommandKind::Stats, ArgShape::StatsWord},
    {"history", CommandKind::History, ArgShape::HistoryWord},
    {"dump", CommandKind::Dump, ArgShape::None},
    {"screenshot", CommandKind::Screenshot, ArgShape::File},
    {"frame-time", CommandKind::FrameTime, ArgShape::FrameSecs},
    {"input", CommandKind::InputPress, ArgShape::Pointer},
    {"seed", CommandKind::Seed, ArgShape::SeedArg},
    {"data", CommandKind::Data, ArgShape::Folder},
    {"backdrop", CommandKind::Backdrop, ArgShape::File},
    {"new-run", CommandKind::NewRun, ArgShape::YesNo},
    {"guide", CommandKind::Guide, ArgShape::GuideWord},
    {"mode", CommandKind::Mode, ArgShape::ModeWord},
    {"date", CommandKind::Date, ArgShape::DateWord},
};

// w[0] is the command word, so w must not be empty. Returns an empty string when c is filled, else
// the message; c may then be half filled, and ParseScript drops it.
std::string ParseArgs(const ArgShape& shape, const std::vector<std::string>& w, Command& c) {
  const std::size_t n = w.size() - 1;
  // Checks the number of words after the command. It has to pass before the words it counts are
  // read, or w would be indexed past its end.
  auto want = [&](std::size_t k, const char* usage) -> std::string {
    if (n != k) return std::string("expected: ") + usage;
    return {};
  };
  std::string err;
  switch (shape.args) {
    case ArgShape::None:
      return want(0, shape.word);
    case ArgShape::Count:
      if (!(err = want(1, "frames N")).empty()) return err;
      if (!ToInt(w[1], c.count) || c.count < 0) return engine::QuoteText(w[1]) + " is not a count of frames";
      return {};
    case ArgShape::Secs:
      // The limit below is just under the largest long long, about 9.223e18, so the product still
      // fits a whole frame count: 1e18 seconds would be 6e19 frames and is refused.
      if (!(err = want(1, "seconds S")).empty()) return err;
      if (!ToNumber(w[1], c.seconds) || c.seconds < 0)
        return engine::QuoteText(w[1]) + " is not a number of seconds";
      // Run as seconds x 60 frames, which must be a count of frames as `frames` takes it.
      if (c.seconds * 60.0 >= 9.2e18) return engine::QuoteText(w[1]) + " seconds is out of range";
      return {};
    case ArgShape::FrameSecs:
      if (!(err = want(1, "frame-time T")).empty()) return err;
      if (!ToNumber(w[1], c.seconds) || c.seconds < 0)
        return engine::QuoteText(w[1]) + " is not a frame time in seconds";
      return {};
    case ArgShape::Pointer: {
      // input press|move|release X Y [BUTTON], input touch PHASE X Y [FINGER]
      const char* usage = "input press|move|release X Y [BUTTON] or input touch PHASE X Y [FINGER]";
      // This case counts its own words, since their number depends on the second word and on an
      // optional last one. At least the second word must be there.
      if (n < 1) return std::string("expected: ") + usage;
      if (w[1] == "focus") {
        if (n != 2 || (w[2] != "lost" && w[2] != "gained")) return "expected: input focus lost|gained";
        c.kind = CommandKind::InputFocus;
        c.text = w[2];
        return {};
      }
      // at is the index in w of X: 2 after press, move or release, 3 after touch, which has its
      // phase first.
      std::size_t at = 2;
      if (w[1] == "press") {
        c.kind = CommandKind::InputPress;
      } else if (w[1] == "move") {
        c.kind = CommandKind::InputMove;
      } else if (w[1] == "release") {
        c.kind = CommandKind::InputRelease;
      } else if (w[1] == "touch") {
        c.kind = CommandKind::InputTouch;
        if (n < 2) return std::string("expected: ") + usage;
        c.text = w[2];
        if (c.text != "began" && c.text != "moved" && c.text != "stationary" && c.text != "ended" &&
            c.text != "canceled")
          return engine::QuoteText(c.text) +
                 " is not a touch phase (began, moved, stationary, ended, canceled)";
        at = 3;
      } else {
        return engine::QuoteText(w[1]) + " is not one of press, move, release, touch";
      }
      // n + 1 is w.size(). For "input press 10 20" it is 4 and at is 2, so 4 == 2 + 2 passes; with
      // a button it is 5 == 2 + 3.
      if (n + 1 != at + 2 && n + 1 != at + 3) return std::string("expected: ") + usage;
      double x = 0;
      double y = 0;
      if (!ToNumber(w[at], x) || !ToNumber(w[at + 1], y)) return "expected two numbers for X and Y";
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      // Without the last word count keeps its 0, the same as an explicit 0, so FormatCommand can
      // leave a 0 out.
      if (n + 1 == at + 3 && (!ToInt(w[at + 2], c.count) || c.count < 0 || c.count > 9))
        return engine::QuoteText(w[at + 2]) + " is not a button or finger from 0 to 9";
      return {};
    }
    case ArgShape::Point:
    case ArgShape::TouchArgs: {
      // touch has its phase ahead of X and Y, so its numbers sit one word later, in w[2] and w[3].
      const std::size_t off = shape.args == ArgShape::TouchArgs ? 1 : 0;
      if (!(err = want(2 + off,
                       shape.args == ArgShape::TouchArgs ? "touch PHASE X Y" : "press|move|release X Y"))
               .empty())
        return err;
      if (off) {
        c.text = w[1];
        static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
        bool ok = false;
        for (const char* p : kPhases) ok = ok || c.text == p;
        if (!ok)
          return engine::QuoteText(c.text) +
                 " is not a touch phase (began, moved, stationary, ended, canceled)";
      }
      double x = 0;
      double y = 0;
      if (!ToNumber(w[1 + off], x) || !ToNumber(w[2 + off], y)) return "expected two numbers for X and Y";
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      return {};
    }
    case ArgShape::Index:
      // Shared by buy, buy-leave and ticket, so the usage text is built from the row's word. The
      // temporary string lives until want has copied it.
      if (!(err = want(1, (std::string(shape.word) + " I").c_str())).empty()) return err;
      if (!ToInt(w[1], c.count) || c.count < 0) return engine::QuoteText(w[1]) + " is not an index";
      return {};
    case ArgShape::SettingsWord: {
      static const char* kWords[] = {"open",         "close", "music-up", "music-down", "effects-up",
                                     "effects-down", "mute",  "reset",    "reset-yes",  "reset-no"};
      constexpr const char* kUsage =
          "settings open|close|music-up|music-down|effects-up|effects-down|mute|reset|reset-yes|reset-no, "
          "or settings motion|numbers|haptics on|off, or settings palette standard|colour-blind, "
          "or settings text 100|125|150, or settings language [en|ko]";
      // The two switches take the state wanted: "settings motion off".
      if (n >= 1 && w[1] == "palette") {
        if (!(err = want(2, kUsage)).empty()) return err;
        if (w[2] != "standard" && w[2] != "colour-blind")
          return engine::QuoteText(w[2]) + " is not standard or colour-blind";
        // Both words are kept in text with one space between them, so FormatCommand can write it
        // back unchanged after "settings ".
        c.text = w[1] + " " + w[2];
        return {};
      }
      if (n >= 1 && (w[1] == "motion" || w[1] == "numbers" || w[1] == "haptics")) {
        if (!(err = want(2, kUsage)).empty()) return err;
        if (w[2] != "on" && w[2] != "off") return engine::QuoteText(w[2]) + " is not on or off";
        c.text = w[1] + " " + w[2];
        return {};
      }
      // The text size takes the size wanted: "settings text 125".
      if (n >= 1 && w[1] == "text") {
        if (!(err = want(2, kUsage)).empty()) return err;
        if (w[2] != "100" && w[2] != "125" && w[2] != "150")
          return engine::QuoteText(w[2]) + " is not a text size (100, 125, 150)";
        c.text = w[1] + " " + w[2];
        return {};
      }
      // Alone, the Language control of the open panel; with a code, that language.
      if (n == 1 && w[1] == "language") {
        c.text = w[1];
        return {};
      }
      if (n >= 1 && w[1] == "language") {
        if (!(err = want(2, kUsage)).empty()) return err;
        if (!game::LanguageFromCode(w[2])) return engine::QuoteText(w[2]) + " is not a language (en or ko)";
        // ParseScript looks for the prefix "language " with its space, so this form and the bare
        // word stay apart.
        c.text = w[1] + " " + w[2];
        return {};
      }
      if (!(err = want(1, kUsage)).empty()) return err;
      for (const char* word : kWords)
        if (w[1] == word) {
          c.text = w[1];
          return {};
        }
      return engine::QuoteText(w[1]) + " is not a settings control";
    }
    case ArgShape::StatsWord:
      if (!(err = want(1, "stats close")).empty()) return err;
      if (w[1] != "close") return engine::QuoteText(w[1]) + " is not a control of the run's panel";
      c.text = w[1];
      return {};
    case ArgShape::HistoryWord:
      if (!(err = want(1, "history open|close")).empty()) return err;
      if (w[1] != "open" && w[1] != "close")
        return engine::QuoteText(w[1]) + " is not a control of the history";
      c.text = w[1];
      return {};
    case ArgShape::FocusWord:
      if (!(err = want(1, "focus lost|gained")).empty()) return err;
      if (w[1] == "lost") {
        c.kind = CommandKind::FocusLost;
      } else if (w[1] == "gained") {
        c.kind = CommandKind::FocusGained;
      } else {
        return engine::QuoteText(w[1]) + " is not lost or gained";
      }
      return {};
    // Only the bare word leaves text empty, and that is how ParseScript and FormatCommand tell the
    // header line from the guide's controls.
    case ArgShape::GuideWord:
      // Alone, the header line; else one of the guide's controls.
      if (n == 0) return {};
      if (!(err = want(1, "guide start|next|skip")).empty()) return err;
      if (w[1] != "start" && w[1] != "next" && w[1] != "skip")
        return engine::QuoteText(w[1]) + " is not start, next or skip";
      c.text = w[1];
      return {};
    case ArgShape::YesNo:
      if (!(err = want(1, (std::string(shape.word) + " yes|no").c_str())).empty()) return err;
      if (w[1] != "yes" && w[1] != "no") return engine::QuoteText(w[1]) + " is not yes or no";
      c.text = w[1];
      return {};
    case ArgShape::AdWord:
      if (!(err = want(1, "ad accept|decline|finish|close")).empty()) return err;
      if (w[1] == "accept") {
        c.kind = CommandKind::AdAccept;
      } else if (w[1] == "decline") {
        c.kind = CommandKind::AdDecline;
      } else if (w[1] == "finish") {
        c.kind = CommandKind::AdFinish;
      } else if (w[1] == "close") {
        c.kind = CommandKind::AdClose;
      } else {
        return engine::QuoteText(w[1]) + " is not one of accept, decline, finish, close";
      }
      return {};
    case ArgShape::File:
      if (!(err = want(1, (std::string(shape.word) + " FILE").c_str())).empty()) return err;
      c.text = w[1];
      return {};
    case ArgShape::SeedArg:
      if (!(err = want(1, "seed S")).empty()) return err;
      // count is a signed long long, so the largest seed read is kMaxSeed; a larger one already
      // fails in ToInt.
      if (!ToInt(w[1], c.count) || c.count < 0)
        return engine::QuoteText(w[1]) + " is not a non-negative integer";
      return {};
    case ArgShape::Folder:
      if (!(err = want(1, "data DIR")).empty()) return err;
      c.text = w[1];
      return {};
    case ArgShape::ModeWord:
      if (!(err = want(1, "mode normal|hard|endless|daily")).empty()) return err;
      // Only the name is checked here; ParseScript decides by its place whether the line is a
      // header or a lobby command.
      if (!game::ParseRunMode(w[1]))
        return engine::QuoteText(w[1]) + " is not one of normal, hard, endless, daily";
      c.text = w[1];
      return {};
    case ArgShape::DateWord:
      if (!(err = want(1, "date YYYY-MM-DD")).empty()) return err;
      if (!game::IsRunDate(w[1])) return engine::QuoteText(w[1]) + " is not a date YYYY-MM-DD";
      c.text = w[1];
      return {};
  }
  // Each case above returns on its own. A shape added to the enum without a case would land here
  // and have its arguments accepted unchecked.
  return {};
}

// Writes v at first and returns the end of the text. The to_chars branch adds no terminating zero,
// so callers must use the returned pointer and not treat the buffer as a C string.
template <class T>
char* WriteShortest(char* first, char* last, T v) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, v).ptr;
#else
  // Standard libraries without floating-point to_chars (the browser build's): the fewest
  // significant digits that read back to the same value.
  const int most = std::is_same_v<T, float> ? 9 : 17;
  const auto room = static_cast<std::size_t>(last - first);
  int n = 0;
  // 9 digits for a float and 17 for a double are enough to read any finite value back, so a match
  // comes there at the latest. 0.5 stops at one digit; the float nearest 1/3 needs eight,
  // 0.33333334.
  for (int digits = 1; digits <= most; ++digits) {
    n = std::snprintf(first, room, "%.*g", digits, static_cast<double>(v));
    const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(first, nullptr))
                                            : static_cast<T>(std::strtod(first, nullptr));
    if (back == v) break;
  }
  return first + n;
#endif
}

}  // namespace

char* WriteNumber(char* first, char* last, float v) {
  return WriteShortest(first, last, v);
}

char* WriteNumber(char* first, char* last, double v) {
  return WriteShortest(first, last, v);
}

// Check error first: on failure commands is emptied, but header values read before the bad line
// stay in the result.
Script ParseScript(std::string_view text, const std::string& fileName) {
  Script s;
  int lineNo = 0;
  std::size_t pos = 0;
  // The test is <= because a last line without a newline sets pos to size + 1, which ends the
  // loop. Text that ends in a newline gives one more, empty line, which is skipped.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t\n\v\f\r");
    // The test is on the first character that is not a space, so an indented '#' line is a comment
    // too; a '#' further on is part of a word. Lines that get past here hold at least one word, so
    // w[0] below exists.
    if (first == std::string_view::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& what) {
      s.error = fileName + ":" + std::to_string(lineNo) + ": " + what;
      s.commands.clear();
    };
    std::vector<std::string> w;
    if (const std::string err = Words(line, w); !err.empty()) {
      fail(err);
      return s;
    }
    const ArgShape* shape = nullptr;
    for (const ArgShape& sp : kCommandShapes)
      if (w[0] == sp.word) shape = &sp;
    if (!shape) {
      fail("unknown command " + engine::QuoteText(w[0]));
      return s;
    }
    Command c;
    c.kind = shape->kind;
    c.line = lineNo;
    if (std::string err = ParseArgs(*shape, w, c); !err.empty()) {
      fail(err);
      return s;
    }
    // The header is read before the game is built, so it cannot follow what the game did.
    const bool guideHeader = c.kind == CommandKind::Guide && c.text.empty();
    // The language a run starts in is set before its first frame, as a system's would be.
    if (c.kind == CommandKind::Settings && c.text.rfind("language ", 0) == 0 && s.commands.empty()) {
      // 9 is the length of "language " with its space, so "language ko" leaves "ko".
      s.language = c.text.substr(9);
      // Not pushed, so commands stays empty and more header lines may follow.
      continue;
    }
    // `mode` before the first command is the header's; after it, the lobby's control.
    const bool header = c.kind == CommandKind::Seed || c.kind == CommandKind::Data ||
                        c.kind == CommandKind::Date || guideHeader;
    if (header || (c.kind == CommandKind::Mode && s.commands.empty())) {
      // A mode line gets here only while commands is empty, so this error concerns seed, data,
      // date and the bare guide.
      if (!s.commands.empty()) {
        fail(engine::QuoteText(w[0]) + " belongs in the header, before the first command");
        return s;
      }
      // A repeated header line overwrites the earlier value, so the last one counts.
      if (guideHeader) {
        s.guide = true;
      } else if (c.kind == CommandKind::Seed) {
        s.hasSeed = true;
        s.seed = static_cast<unsigned long long>(c.count);
      } else if (c.kind == CommandKind::Data) {
        s.dataDir = c.text;
      } else if (c.kind == CommandKind::Mode) {
        s.mode = c.text;
      } else {
        s.date = c.text;
      }
      continue;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

std::string ScriptWord(std::string_view text) {
  // Empty text needs quotes, since a bare word cannot be empty. A quote further in does no harm,
  // because Words looks for one only at the start of a word.
  bool plain = !text.empty() && text.front() != '"';
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    plain = plain && b > 0x20 && b != 0x7F;
  }
  if (plain) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char ch : text) {
    // Unsigned, because char may be signed: bytes from 0x80 up would otherwise pass as control
    // characters and give a negative index into kHex.
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || b == 0x7F) {
      // A tab, 0x09, becomes \x09: high half 0, low half 9. A newline becomes \x0A, so the command
      // stays on one line.
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

// The result must stand ahead of the commands: after one, ParseScript refuses seed, data, date and
// a bare guide, and takes mode and settings language as commands to play.
std::string RecordHeader(std::uint64_t seed, const std::string& dataDir, const std::string& mode,
                         const std::string& date, bool guide, const std::string& language) {
  // Every seed a run can have reads back as a header (the command line refuses runs past it).
  assert(seed <= kMaxSeed);
  std::string header = "seed " + std::to_string(seed) + "\n";
  if (!dataDir.empty()) {
    std::error_code ec;
    // An absolute path lets the script be played from another working folder; if none can be made,
    // the folder is written as given. lexically_normal then folds a path such as a/../b to b.
    std::filesystem::path dir = std::filesystem::absolute(dataDir, ec);
    if (ec) dir = dataDir;
    header += "data " + ScriptWord(dir.lexically_normal().string()) + "\n";
  }
  if (!mode.empty()) header += "mode " + mode + "\n";
  if (!date.empty()) header += "date " + date + "\n";
  if (guide) header += "guide\n";
  if (!language.empty() && language != "en") header += "settings language " + language + "\n";
  return header;
}

// Each case must write what ParseArgs reads for that kind, so a new kind with arguments needs a
// case here. Without one the fallback would write the bare table word and lose the arguments.
std::string FormatCommand(const Command& c) {
  // Shortest text that reads back to the same float.
  auto number = [](float v) {
    char buf[32];
    return std::string(buf, WriteNumber(buf, buf + sizeof buf, v));
  };
  auto point = [&](const char* word) { return std::string(word) + " " + number(c.x) + " " + number(c.y); };
  switch (c.kind) {
    case CommandKind::Frames:
      return "frames " + std::to_string(c.count);
    case CommandKind::Seconds: {
      char buf[32];
      return "seconds " + std::string(buf, WriteNumber(buf, buf + sizeof buf, c.seconds));
    }
    case CommandKind::Press:
      return point("press");
    case CommandKind::Move:
      return point("move");
    case CommandKind::Release:
      return point("release");
    case CommandKind::Touch:
      return "touch " + c.text + " " + number(c.x) + " " + number(c.y);
    case CommandKind::Buy:
      return "buy " + std::to_string(c.count);
    case CommandKind::BuyLeave:
      return "buy-leave " + std::to_string(c.count);
    case CommandKind::Ticket:
      return "ticket " + std::to_string(c.count);
    case CommandKind::AdAccept:
      return "ad accept";
    case CommandKind::AdDecline:
      return "ad decline";
    case CommandKind::AdFinish:
      return "ad finish";
    case CommandKind::AdClose:
      return "ad close";
    case CommandKind::FocusLost:
      return "focus lost";
    case CommandKind::Settings:
      return "settings " + c.text;
    case CommandKind::Stats:
      return "stats " + c.text;
    case CommandKind::History:
      return "history " + c.text;
    case CommandKind::NewRun:
      return "new-run " + c.text;
    case CommandKind::Guide:
      return c.text.empty() ? "guide" : "guide " + c.text;
    case CommandKind::FocusGained:
      return "focus gained";
    case CommandKind::Screenshot:
      // A file name may hold spaces, which would split it into several words if written bare.
      return "screenshot " + ScriptWord(c.text);
    case CommandKind::Backdrop:
      return "backdrop " + ScriptWord(c.text);
    case CommandKind::FrameTime: {
      char buf[32];
      return "frame-time " + std::string(buf, WriteNumber(buf, buf + sizeof buf, c.seconds));
    }
    case CommandKind::InputPress:
    case CommandKind::InputMove:
    case CommandKind::InputRelease:
    case CommandKind::InputTouch: {
      std::string line = c.kind == CommandKind::InputPress     ? "input press "
                         : c.kind == CommandKind::InputMove    ? "input move "
                         : c.kind == CommandKind::InputRelease ? "input release "
                                                               : "input touch " + c.text + " ";
      line += number(c.x) + " " + number(c.y);
      if (c.count != 0) line += " " + std::to_string(c.count);
      return line;
    }
    case CommandKind::InputFocus:
      return "input focus " + c.text;
    case CommandKind::Seed:
      return "seed " + std::to_string(c.count);
    case CommandKind::Data:
      return "data " + ScriptWord(c.text);
    case CommandKind::Mode:
      return "mode " + c.text;
    case CommandKind::Date:
      return "date " + c.text;
    default:
      break;
  }
  // Reached by kinds without arguments, such as play and open-shop, whose line is the table's word
  // alone.
  for (const ArgShape& sp : kCommandShapes)
    if (sp.kind == c.kind) return sp.word;
  return "dump";
}

}  // namespace app
