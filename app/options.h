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
  bool silent = false;    // in a window, open no sound device
  std::string scene;      // scene file; empty = the shipped scene
  std::string script;     // scenario script
  std::string dataDir;    // folder with the four table files instead of the resources
  std::string prefs;      // key-value store file instead of the user's data folder
  std::string resources;  // resource root; empty = the built-in default
  std::optional<long long> frames;
  std::uint64_t seed = 1;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
