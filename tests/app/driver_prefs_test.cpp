// The prefs file as the real game writes it: a write that fails is told with the file and the
// reason, a second game on the same file keeps the best stage, and temporaries of killed games are
// cleared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "support/driver_process.h"
#include "support/processes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DriverPrefs : public testsupport::DriverTest {
 protected:
  // `shell` runs first in the game's own shell (a file size limit, an ignored signal).
  testsupport::DriverOutput RunGame(const std::string& script, const std::string& options,
                                    const std::string& shell = "") {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    return testsupport::RunProcess((shell.empty() ? "" : shell + "; exec ") + MS_BINARY +
                                   " --headless --prefs " + Prefs().string() + " --script " + file.string() +
                                   " " + options);
  }

  std::string PrefsText() const {
    std::stringstream text;
    text << std::ifstream(Prefs()).rdbuf();
    return text.str();
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A full disk: no byte reaches any file. Each control of the settings panel that stores a value
// tells the player that it did not reach the file, which keeps what it held; the game goes on
// with the new value.
TEST_F(DriverPrefs, ASettingTheDiskCannotHoldIsToldAndTheFileKept) {
  struct Case {
    const char* commands;
    const char* key;
    const char* dumped;  // the settings member that shows the new value
    json value;
  };
  const std::vector<Case> cases = {
      {"settings music-up\n", "MusicVolume", "music", 90},
      {"settings effects-down\n", "EffectsVolume", "effects", 90},
      {"settings mute\n", "Mute", "mute", true},
      {"settings reset\nsettings reset-yes\n", "HighestScore", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::string before = R"({"HighestScore": 4, "MusicVolume": 80})";
    std::ofstream(Prefs()) << before;
    const testsupport::DriverOutput r = RunGame(std::string("settings open\n") + c.commands + "dump\n",
                                                Data("short"), "trap '' XFSZ; ulimit -f 0");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_EQ(r.dumps.size(), 1u) << r.out;
    const std::string told = std::string(c.key) + " could not be saved to " + Prefs().string() + ": ";
    EXPECT_NE(r.out.find("merge-suits: " + told), std::string::npos) << c.key << ": " << r.out;
    EXPECT_NE(r.out.find("File too large"), std::string::npos) << c.key << ": " << r.out;
    EXPECT_TRUE(Logged(r.dumps[0], told)) << c.key << ": " << r.dumps[0]["log"];
    if (c.dumped) EXPECT_EQ(r.dumps[0]["settings"][c.dumped], c.value) << c.key;
    EXPECT_EQ(PrefsText(), before) << c.key;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"prefs.json", "script.txt"})) << c.key;
  }
}

// Game A starts, then game B plays a run to its end and stores its best stage; A, which read the
// file before that, changes a setting afterwards. The best stage B stored stays, and so does A's
// setting; a later start shows both.
TEST_F(DriverPrefs, AGameStartedEarlierKeepsTheBestStageOfASecondGame) {
  std::ofstream(Prefs()) << R"({"HighestScore": 1, "MusicVolume": 80})";
  engine::KeyValueStore a;
  ASSERT_TRUE(a.Open(Prefs()).ok);

  const testsupport::DriverOutput b =
      RunGame("play\nskip\nseconds 4\nskip\nseconds 4\ndump\n", Data("short"));
  ASSERT_EQ(b.exitCode, 0) << b.out;
  ASSERT_EQ(b.dumps.size(), 1u);
  ASSERT_EQ(b.dumps[0]["store"]["HighestScore"], 2);

  a.SetInt("MusicVolume", 30);
  EXPECT_TRUE(a.LastError().empty()) << a.LastError();
  EXPECT_EQ(json::parse(PrefsText()), json({{"HighestScore", 2}, {"MusicVolume", 30}}));

  const testsupport::DriverOutput later = RunGame("dump\n", Data("short"));
  ASSERT_EQ(later.dumps.size(), 1u) << later.out;
  EXPECT_EQ(later.dumps[0]["ui"]["topStageText"], "Top Stage : 2");
  EXPECT_EQ(later.dumps[0]["settings"]["music"], 30);
}

// Games killed mid-write left their temporaries beside the prefs and the saved run. The next
// write of each file removes those of games that have ended and keeps a live game's.
TEST_F(DriverPrefs, TemporariesOfKilledGamesAreRemovedByTheNextWrite) {
  const testsupport::LiveProcess live;
  ASSERT_GT(live.Pid(), 0);
  const std::string dead = std::to_string(testsupport::DeadPid());
  const std::string alive = std::to_string(live.Pid());
  const std::vector<std::string> stale = {"prefs.json.tmp." + dead + ".1", "prefs.json.tmp." + dead + ".2",
                                          "prefs.run.json.tmp." + dead + ".1"};
  const std::vector<std::string> kept = {"prefs.json.tmp." + alive + ".1",
                                         "prefs.run.json.tmp." + alive + ".3"};
  for (const auto& names : {stale, kept})
    for (const std::string& name : names) std::ofstream(dir / name) << "{\"HighestScore\": 1";

  // A setting writes the prefs; Play writes the saved run at its count-down.
  const testsupport::DriverOutput r =
      RunGame("settings open\nsettings music-up\nsettings close\nplay\n", Data("short"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> expected = kept;
  for (const char* name : {"prefs.json", "prefs.run.json", "script.txt"}) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

}  // namespace
