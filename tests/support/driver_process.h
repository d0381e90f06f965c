#pragma once

// Runs the real game binary as a separate process, the way the driver tests play scenarios, and
// reads back what it printed: its exit code, its output (standard error folded in) and the `dump`
// lines. Header-only, like the other game-level fixtures.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace testsupport {

struct DriverOutput {
  int exitCode = -1;
  std::string out;
  std::vector<nlohmann::json> dumps;
};

// Runs `command` (the binary and its options); standard error goes to the output too.
inline DriverOutput RunProcess(const std::string& command) {
  DriverOutput r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return r;
  }
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') r.dumps.push_back(nlohmann::json::parse(line));
  return r;
}

// A test's own folder, removed when the test ends, with a script file and prefs inside it.
class DriverTest : public TestFolder {
 protected:
  // Plays `script` headless with `options` after the prefs and the script; expects a clean exit.
  std::vector<nlohmann::json> Play(const std::string& script, const std::string& options) {
    const std::filesystem::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const DriverOutput r = RunProcess(std::string(MS_BINARY) + " --headless --prefs " + Prefs().string() +
                                      " --script " + file.string() + " " + options);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.dumps;
  }

  // Plays `script` in the window under the offscreen video driver, without sound, with `options`
  // after the prefs and the script; the caller checks the exit.
  DriverOutput PlayDrawn(const std::string& script, const std::string& options) {
    const std::filesystem::path file = dir / "script.txt";
    std::ofstream(file) << script;
    return RunProcess("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(MS_BINARY) +
                      " --silent --prefs " + Prefs().string() + " --script " + file.string() + " " + options);
  }

  // A saved run at the count-down of stage 1 with 10 lives, `gold`, `pieces` ({kind, tile,
  // applyDamage} each) and three P101 tickets in the shop: what "continue" restores.
  void SaveRunAtStageOne(int gold, const nlohmann::json& pieces) const {
    const nlohmann::json ticket = {{"kind", "P101"}, {"picked", false}};
    std::ofstream(SavedRun()) << nlohmann::json{
        {"version", 1},
        {"stage", 1},
        {"life", 10},
        {"gold", gold},
        {"playSpeed", 1},
        {"paused", false},
        {"timeScale", 1.0},
        {"adChance", true},
        {"shopButton", false},
        {"pieces", pieces},
        {"shop",
         {ticket, ticket, ticket}}}.dump();
  }

  [[nodiscard]] std::filesystem::path Prefs() const { return dir / "prefs.json"; }
  // Where the game saves the run beside the prefs.
  [[nodiscard]] std::filesystem::path SavedRun() const { return dir / "prefs.run.json"; }
  // For a script played again from the lobby: the run its last process saved would have Play
  // ask first.
  void ForgetSavedRun() const {
    std::error_code ec;
    std::filesystem::remove(SavedRun(), ec);
  }
  [[nodiscard]] static std::string Data(const std::string& name) {
    return std::string("--data ") + MS_TEST_FIXTURES + "/data/" + name;
  }

  // Whether a line of the dump's log holds `part`.
  [[nodiscard]] static bool Logged(const nlohmann::json& dump, const std::string& part) {
    for (const auto& line : dump["log"])
      if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] static std::string FileText(const std::filesystem::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
  }

  // Tiles in the dump: the 15 play tiles, then the 7 bench tiles.
  static constexpr int kBench = 15;
};

}  // namespace testsupport
