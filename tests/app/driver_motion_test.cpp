// The motion that tells what happens and the settings that turn it (and the damage numbers) on and
// off: kept with the prefs, drawn only, never changing what happens in the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

using nlohmann::json;

class DriverMotion : public testsupport::DriverTest {
 protected:
  // Plays `script` on the one-hit tables from the lobby: in the window (drawn, under the offscreen
  // video driver), or headless.
  std::vector<json> PlayOneHit(const std::string& script, bool drawn = true) {
    ForgetSavedRun();
    const std::string options = "--seed 7 " + Data("onehit");
    if (!drawn) return Play(script, options);
    const testsupport::DriverOutput r = PlayDrawn(script, options);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.dumps;
  }

  // Plays `script` drawn after "continue" on a saved run of the "resume" tables (one enemy a stage)
  // at the count-down of stage 1 with `pieces` ({kind, tile} each).
  std::vector<json> ContinueDrawn(const json& pieces, const std::string& script) {
    SaveRunAtStageOne(5, pieces);
    const testsupport::DriverOutput r = PlayDrawn("continue\n" + script, "--seed 3 " + Data("resume"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.dumps;
  }

  void SetMotion(bool on) {
    Play(std::string("settings open\nsettings motion ") + (on ? "on" : "off") + "\nsettings close\n",
         "--seed 3");
  }

  // Into the fight, with two spade pieces beside the start of the path when `armed` (every shot
  // kills), then a dump every 12 frames for `dumps` dumps.
  static std::string Fight(bool armed, int dumps) {
    std::string s = "play\n";
    if (armed)
      s += "buy 0\npress -3.6 -8.6\nmove -2.4 -6.2\nrelease -2.4 -6.2\n"
           "buy 1\npress -3.6 -8.6\nmove -2.4 -3.8\nrelease -2.4 -3.8\n";
    s += "skip\n";
    for (int i = 0; i < dumps; ++i) s += "frames 12\ndump\n";
    return s;
  }
};

TEST_F(DriverMotion, TheSwitchesTakeTheStateAskedForAndAreKeptForTheNextStart) {
  std::vector<json> d = Play(
      "dump\nsettings open\nsettings motion off\nsettings numbers on\ndump\n"
      "settings motion off\nsettings numbers on\ndump\nsettings close\n",
      "--seed 3");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_TRUE(d[0]["settings"]["motion"]) << "motion is on by default";
  EXPECT_FALSE(d[0]["settings"]["numbers"]) << "damage numbers are off by default";
  for (int i : {1, 2}) {
    EXPECT_FALSE(d[i]["settings"]["motion"]) << "dump " << i << ": asking again keeps it off";
    EXPECT_TRUE(d[i]["settings"]["numbers"]) << "dump " << i;
  }
  d = Play("dump\nsettings open\nsettings motion on\ndump\n", "--seed 3");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_FALSE(d[0]["settings"]["motion"]) << "kept with the prefs";
  EXPECT_TRUE(d[0]["settings"]["numbers"]);
  EXPECT_TRUE(d[1]["settings"]["motion"]);
}

TEST_F(DriverMotion, EnemiesStepThroughTheirWalkFramesUnlessMotionIsReduced) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion on" : "reduced motion");
    SetMotion(motion);
    std::set<std::string> sprites;
    for (const json& dump : PlayOneHit(Fight(false, 20)))
      for (const json& e : dump["enemies"]) sprites.insert(e["sprite"].get<std::string>());
    ASSERT_FALSE(sprites.empty()) << "an enemy walked";
    bool walk1 = false;
    bool walk2 = false;
    for (const std::string& s : sprites) {
      walk1 = walk1 || s.ends_with("_Walk1");
      walk2 = walk2 || s.ends_with("_Walk2");
    }
    EXPECT_EQ(walk1 && walk2, motion);
    EXPECT_EQ(walk1 || walk2, motion);
  }
}

TEST_F(DriverMotion, AKillBurstsAndSendsItsGoldAndALifeLostShakesTheBoard) {
  // Armed, every enemy dies before the end: shards and coins fly, nothing shakes.
  bool shards = false;
  bool coins = false;
  for (const json& dump : PlayOneHit(Fight(true, 120))) {
    shards = shards || dump["motion"]["shards"] > 0;
    coins = coins || dump["motion"]["coins"] > 0;
    EXPECT_FALSE(dump["motion"]["shake"]);
  }
  EXPECT_TRUE(shards);
  EXPECT_TRUE(coins);
  // Unarmed, from the count-down of a saved run of the "resume" tables, whose one enemy walks to
  // the end in about two seconds: a life is lost.
  std::string script = "skip\n";
  for (int i = 0; i < 40; ++i) script += "frames 6\ndump\n";
  const std::vector<json> d = ContinueDrawn(json::array(), script);
  ASSERT_FALSE(d.empty());
  bool shook = false;
  for (const json& dump : d) shook = shook || dump["motion"]["shake"];
  EXPECT_LT(d.back()["run"]["life"], 10);
  EXPECT_TRUE(shook);
}

TEST_F(DriverMotion, AMergePullsTheThreePiecesIntoTheNewOneUnlessMotionIsReduced) {
  json three = json::array();
  for (int tile = 15; tile < 18; ++tile)
    three.push_back({{"kind", "P101"}, {"tile", tile}, {"applyDamage", 10}});
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion on" : "reduced motion");
    SetMotion(motion);
    const std::vector<json> d = ContinueDrawn(three, "ticket 0\ndump\nframes 30\ndump\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["pieces"].size(), 1u) << "merged";
    EXPECT_EQ(d[0]["motion"]["pulls"], motion ? 3 : 0);
    EXPECT_EQ(d[1]["motion"]["pulls"], 0) << "all arrived";
  }
}

TEST_F(DriverMotion, AClearedStagesBannerAndTheResultGrowIntoPlaceUnlessMotionIsReduced) {
  // The two-stage "short" tables played unarmed: the first stage ends (its banner), the second is
  // played to the result.
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion on" : "reduced motion");
    SetMotion(motion);
    std::string script = "play\nskip\n";
    for (int i = 0; i < 60; ++i) script += "frames 6\ndump\n";
    script += "skip\n";
    for (int i = 0; i < 100; ++i) script += "frames 6\ndump\n";
    ForgetSavedRun();
    std::ofstream(dir / "script.txt") << script;
    const testsupport::DriverOutput r = testsupport::RunProcess(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(MS_BINARY) + " --silent --prefs " +
        Prefs().string() + " --script " + (dir / "script.txt").string() + " --seed 3 " + Data("short"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    bool banner = false;
    bool result = false;
    for (const json& dump : r.dumps) {
      banner = banner || dump["motion"]["banner"];
      result = result || dump["motion"]["result"];
    }
    EXPECT_EQ(banner, motion);
    EXPECT_EQ(result, motion);
  }
}

TEST_F(DriverMotion, DamageNumbersRiseFromHitsOnlyWhenTurnedOn) {
  for (const bool numbers : {false, true}) {
    SCOPED_TRACE(numbers ? "numbers on" : "numbers off");
    Play(std::string("settings open\nsettings numbers ") + (numbers ? "on" : "off") + "\nsettings close\n",
         "--seed 3");
    int most = 0;
    for (const json& dump : PlayOneHit(Fight(true, 120)))
      most = std::max(most, dump["motion"]["numbers"].get<int>());
    EXPECT_EQ(most > 0, numbers);
  }
}

TEST_F(DriverMotion, TheMotionChangesNothingThatHappens) {
  // The same run drawn with motion, drawn without, and headless: the same enemies, hits and gold.
  auto facts = [](const std::vector<json>& dumps) {
    json f = json::array();
    for (const json& d : dumps) {
      json enemies = json::array();
      for (const json& e : d["enemies"]) enemies.push_back({e["x"], e["y"], e["hp"], e["live"]});
      f.push_back({d["run"], enemies});
    }
    return f;
  };
  std::vector<json> runs;
  for (const bool motion : {true, false}) {
    SetMotion(motion);
    runs.push_back(facts(PlayOneHit(Fight(true, 120))));
  }
  runs.push_back(facts(PlayOneHit(Fight(true, 120), false)));
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);
}

}  // namespace

TEST_F(DriverMotion, AHitEnemyIsDrawnAtItsFloorInTheVeryFrameItShrinks) {
  // The shipped tables, drawn, with one piece beside the start of the path: every hit shrinks an
  // enemy, and the frame drawn right after must already hold it at the drawn floor (1.45 units, the
  // scene's) rather than one frame small.
  ForgetSavedRun();
  std::string script = "play\nbuy 0\npress -3.6 -8.6\nmove -2.4 -6.2\nrelease -2.4 -6.2\nskip\n";
  for (int i = 0; i < 240; ++i) script += "frames 1\ndump\n";
  const testsupport::DriverOutput r = PlayDrawn(script, "--seed 7");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int hitAndLive = 0;
  for (const json& dump : r.dumps)
    for (const json& e : dump["enemies"]) {
      if (!e["live"] || e["hp"] >= 30.0) continue;
      ++hitAndLive;
      EXPECT_GE(e["drawn"].get<double>(), 1.449) << "frame " << dump["frame"] << ": " << e.dump();
    }
  EXPECT_GT(hitAndLive, 0) << "no enemy was hit and lived";
}
