#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of merge-suits.
struct Options {
  bool headless = false;
  bool help = false;
  bool silent = false;  // in a window, open no sound device
  // --window WxH: the window's size in points (0 x 0: the default 540 x 960).
  int windowWidth = 0;
  int windowHeight = 0;
  std::string scene;      // scene file; empty = the shipped scene
  std::string script;     // scenario script
  std::string dataDir;    // folder with the four table files instead of the resources
  std::string prefs;      // key-value store file instead of the user's data folder
  std::string resources;  // resource root; empty = the built-in default
  std::optional<long long> frames;
  std::uint64_t seed = 1;
  bool seedGiven = false;  // --seed was on the command line (it wins over a script's header)

  // The bot: --bot NAME plays --runs whole runs from seeds seed, seed + 1, ... on --jobs threads.
  std::string bot;
  long long runs = 1;
  int jobs = 1;
  bool acceptAd = false;  // --ad accept|decline: what the bot answers the video offer
  std::string record;     // --record FILE: the played run written as a driver script
  bool noTiming = false;  // --no-timing: wall-clock figures printed as 0, so output compares as text
  // --guide: a script or a bot run meets the first-run guide as a player does (on a first start).
  bool guide = false;
  // --mode: the mode the lobby has chosen at start (not stored as the player's choice); empty
  // leaves the remembered one. --date: the day a Daily plays, YYYY-MM-DD (default today, UTC).
  std::string mode;
  std::string date;
  // The best result kept in memory only (the bot's runs, tests): no prefs file is read or written.
  bool memoryStore = false;
};

// The sizes --window takes: from the smallest the window can be made to a large screen's.
inline constexpr int kMinWindowWidth = 90;
inline constexpr int kMinWindowHeight = 160;
inline constexpr int kMaxWindowSide = 8192;

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
