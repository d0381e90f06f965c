// What a phone player gets besides the rules: a pause when the app leaves, settings that are kept
// and heard, the coming wave, the synergies' progress, where a held piece may go, enemies left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DriverPhone : public testsupport::DriverTest {
 protected:
  std::vector<json> Run(const std::string& script, const std::string& data = "") {
    // Each script plays from the lobby, without the run the last one saved.
    ForgetSavedRun();
    return Play(script, "--seed 3" + (data.empty() ? std::string() : " " + Data(data)));
  }
};

TEST_F(DriverPhone, LeavingTheAppPausesARunAndComingBackKeepsIt) {
  // In the lobby nothing happens; in a stage the run pauses once.
  const std::vector<json> d =
      Run("focus lost\ndump\nfocus gained\n"
          "play\nskip\nseconds 2\nfocus lost\ndump\nfocus gained\nseconds 1\ndump\npause\ndump\n"
          "seconds 8\nfocus lost\ndump\nfocus lost\nfocus gained\ndump\n");
  ASSERT_EQ(d.size(), 6u);
  EXPECT_FALSE(d[0]["run"]["paused"]) << "nothing to pause in the lobby";
  EXPECT_EQ(d[0]["timeScale"], 1.0);
  EXPECT_TRUE(d[1]["run"]["paused"]);
  EXPECT_EQ(d[1]["timeScale"], 0.0);
  EXPECT_TRUE(d[1]["settings"]["audioSuspended"]) << "the sound holds while away";
  EXPECT_FALSE(d[2]["settings"]["audioSuspended"]);
  const json frozen = d[1]["enemies"];
  EXPECT_TRUE(d[2]["run"]["paused"]) << "coming back leaves it paused";
  EXPECT_EQ(d[2]["enemies"], frozen) << "nothing moved while away and after";
  EXPECT_FALSE(d[3]["run"]["paused"]) << "the player resumes";
  EXPECT_EQ(d[3]["timeScale"], 1.0);
  // A second loss of focus while paused does not toggle the pause back off.
  EXPECT_TRUE(d[4]["run"]["paused"]);
  EXPECT_TRUE(d[5]["run"]["paused"]);
}

bool SignShown(const json& dump) {
  for (const auto& w : dump["ui"]["rects"])
    if (w["path"] == "/Canvas/PauseCover/PauseSign") return true;
  return false;
}

TEST_F(DriverPhone, LeavingTheAppStopsTimeWhereverItRunsAndTheSignShowsOnlyWhileItStands) {
  // "rush": twelve quick enemies, all arrived within four seconds of the skip.
  struct Case {
    const char* name;
    const char* setup;  // after a second of the stage
    double timeScale;   // before leaving
    bool paused;
    double resumed;  // the time scale after the player's pause control, back in the app
  };
  const Case cases[] = {
      {"at speed 1", "", 1.0, false, 1.0},
      {"at speed 2", "speed\n", 2.0, false, 2.0},
      {"paused", "pause\n", 0.0, true, 1.0},
      // The speed control sets time running under the pause: the pause control would only clear it.
      {"paused, then the speed pressed", "pause\nspeed\n", 2.0, true, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<json> d = Run(std::string("play\nskip\nseconds 1\n") + c.setup +
                                        "frames 1\ndump\nfocus lost\ndump\nseconds 8\ndump\nfocus gained\n"
                                        "seconds 2\ndump\npause\nframes 1\ndump\n",
                                    "rush");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["timeScale"], c.timeScale);
    EXPECT_EQ(d[0]["run"]["paused"], c.paused);
    EXPECT_EQ(SignShown(d[0]), c.timeScale == 0.0) << "the sign only while time stands still";
    ASSERT_FALSE(d[0]["enemies"].empty());
    for (std::size_t i : {1u, 2u, 3u}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(d[i]["timeScale"], 0.0);
      EXPECT_TRUE(d[i]["run"]["paused"]);
      EXPECT_TRUE(SignShown(d[i]));
      EXPECT_EQ(d[i]["run"]["life"], d[0]["run"]["life"]) << "no life lost while away";
      EXPECT_EQ(d[i]["enemies"], d[1]["enemies"]) << "nothing moves while away and after";
    }
    EXPECT_FALSE(d[4]["run"]["paused"]) << "the player resumes";
    EXPECT_EQ(d[4]["timeScale"], c.resumed);
    EXPECT_FALSE(SignShown(d[4]));
  }
}

TEST_F(DriverPhone, TheShopSellsUnderThePauseSignAsItDoesUnpaused) {
  // "merge": the shop sells only P101, at 1 gold. A tap on the first ticket, by the driver's `buy`
  // and as the window routes a finger and the mouse, paused or not, buys one piece onto the bench.
  const std::vector<json> start = Run("play\nframes 1\ndump\n", "merge");
  ASSERT_EQ(start.size(), 1u);
  json ticket;
  for (const auto& w : start[0]["ui"]["rects"])
    if (w["path"] == "/Canvas/ShopPanel/Ticket1") ticket = w;
  ASSERT_FALSE(ticket.is_null());
  // The ticket's centre in world units: the reference screen is 1080 x 1920, 80 pixels a unit.
  std::ostringstream at;
  at << (ticket["x"].get<double>() - 540.0) / 80.0 << ' ' << (ticket["y"].get<double>() - 960.0) / 80.0;
  const std::string p = at.str();
  const std::pair<const char*, std::string> taps[] = {
      {"buy", "buy 0\n"},
      {"the mouse", "input press " + p + "\nframes 1\ninput release " + p + "\nframes 1\n"},
      {"a finger", "input touch began " + p + "\nframes 1\ninput touch ended " + p + "\nframes 1\n"},
  };
  for (const auto& [how, tap] : taps) {
    for (const bool paused : {false, true}) {
      SCOPED_TRACE(std::string(how) + (paused ? ", paused" : ""));
      const std::vector<json> dumps =
          Run(std::string("play\n") + (paused ? "pause\n" : "") + "frames 1\n" + tap + "dump\n", "merge");
      ASSERT_EQ(dumps.size(), 1u);
      const json& d = dumps[0];
      EXPECT_EQ(SignShown(d), paused);
      ASSERT_EQ(d["pieces"].size(), 1u);
      EXPECT_EQ(d["pieces"][0]["kind"], "P101");
      EXPECT_EQ(d["pieces"][0]["tile"], 15) << "onto the bench";
      EXPECT_EQ(d["run"]["gold"], 4);
      EXPECT_TRUE(d["shop"]["tickets"][0]["picked"]);
    }
  }
}

TEST_F(DriverPhone, SettingsAreStoredAppliedAtOnceAndKeptForTheNextStart) {
  std::vector<json> d =
      Run("dump\nsettings open\nsettings music-down\nsettings music-down\nsettings effects-down\ndump\n"
          "settings mute\ndump\nsettings mute\nsettings close\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_TRUE(d[0]["settings"]["button"]) << "reachable from the lobby";
  EXPECT_FALSE(d[0]["settings"]["open"]);
  const double bg = d[0]["settings"]["bgVolume"];
  EXPECT_GT(bg, 0.0);
  EXPECT_TRUE(d[1]["settings"]["open"]);
  EXPECT_EQ(d[1]["settings"]["music"], 60);
  EXPECT_EQ(d[1]["settings"]["effects"], 90);
  EXPECT_NEAR(d[1]["settings"]["bgVolume"].get<double>(), bg * 60 / 80, 1e-3)
      << "the loop follows the volume";
  EXPECT_EQ(d[2]["settings"]["bgVolume"], 0.0) << "muted";
  EXPECT_FALSE(d[3]["settings"]["open"]);
  d = Run("dump\n");
  EXPECT_EQ(d[0]["settings"]["music"], 60) << "kept with the prefs";
  EXPECT_EQ(d[0]["settings"]["effects"], 90);
  EXPECT_FALSE(d[0]["settings"]["mute"]);
}

TEST_F(DriverPhone, ResettingTheBestStageAsksOnceMore) {
  // Win the two-stage "short" tables to store a best stage of 2.
  Run("play\nskip\nseconds 6\nskip\nseconds 8\n", "short");
  std::vector<json> d =
      Run("dump\nsettings open\nsettings reset\ndump\nsettings reset-no\ndump\n"
          "settings reset\nsettings reset-yes\ndump\n",
          "short");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["store"]["HighestScore"], 2);
  EXPECT_TRUE(d[1]["settings"]["confirm"]);
  EXPECT_EQ(d[1]["store"]["HighestScore"], 2) << "not before the second answer";
  EXPECT_FALSE(d[2]["settings"]["confirm"]);
  EXPECT_EQ(d[2]["store"]["HighestScore"], 2);
  EXPECT_EQ(d[3]["store"]["HighestScore"], 0);
  EXPECT_EQ(d[3]["ui"]["topStageText"], "Top Stage : 0");
}

TEST_F(DriverPhone, TheCountDownShowsTheComingWaveAndTheStageItsEnemiesLeft) {
  // The "short" tables: stage 1 is E001/E005 (E005 splits into two E001), stage 2 E001/E001.
  const std::vector<json> d = Run("play\ndump\nskip\nframes 1\ndump\nseconds 6\ndump\n", "short");
  ASSERT_EQ(d.size(), 3u);
  const json& wave = d[0]["info"]["wave"];
  ASSERT_EQ(wave.size(), 2u);
  EXPECT_EQ(wave[0]["sprite"], "Enemy/Coal");
  EXPECT_EQ(wave[0]["count"], "x1");
  EXPECT_EQ(wave[1]["sprite"], "Enemy/CoalCluster");
  EXPECT_FALSE(wave[1]["boss"]);
  EXPECT_EQ(d[0]["info"]["enemiesLeft"], nullptr) << "only during a stage";
  EXPECT_EQ(d[1]["info"]["enemiesLeft"], "Enemies 2");
  // Stage 2's count-down: two of one kind.
  ASSERT_EQ(d[2]["run"]["stage"], 2);
  ASSERT_EQ(d[2]["info"]["wave"].size(), 1u);
  EXPECT_EQ(d[2]["info"]["wave"][0]["count"], "x2");
}

TEST_F(DriverPhone, SynergyProgressCountsPlayTilesAndAHeldPieceShowsWhereItMayGo) {
  // "merge": the shop sells only P101 (Spade, Red). Two on the board, one on the bench.
  const std::vector<json> d =
      Run("play\ndump\nbuy 0\nbuy 1\nbuy 2\n"
          "press -3.6 -8.6\nmove 0 1\nrelease 0 1.0\n"
          "press -1.2 -8.6\nmove 2.4 1\nrelease 2.4 1.0\n"
          "dump\npress 1.2 -8.6\nmove 0 -3\ndump\nrelease 0 -3.8\n",
          "merge");
  ASSERT_EQ(d.size(), 3u);
  const json& start = d[0]["info"]["synergyProgress"];
  EXPECT_EQ(start[0], "Red 0/4");
  EXPECT_EQ(start[6], "Spade 0/6");
  const json& placed = d[1]["info"]["synergyProgress"];
  EXPECT_EQ(placed[0], "Red 1/4") << "two equal pieces count once";
  EXPECT_EQ(placed[6], "Spade 1/6");
  EXPECT_EQ(placed[1], "Yellow 0/4");
  EXPECT_TRUE(d[1]["info"]["dropTiles"].empty()) << "nothing is held";
  // Holding the third P101: every free tile, and the two equal pieces' tiles (a third is in play).
  const json& lit = d[2]["info"]["dropTiles"];
  std::vector<int> tiles = lit.get<std::vector<int>>();
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), 4), 1) << "an equal piece to merge with";
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), 5), 1);
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), 17), 0) << "not its own tile";
  EXPECT_EQ(tiles.size(), 22u - 1u) << "every tile but its own";
}

}  // namespace
