// The pieces at work, through the real binary as a new player plays: buy what the shop offers, drag it
// onto the board, watch the stages. Every check reads a dump.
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

class DriverCombat : public testsupport::DriverTest {
 protected:
  // Runs the script on the shipped game, with fresh prefs, and returns its dumps.
  std::vector<json> Run(const std::string& script) {
    std::filesystem::remove(Prefs());
    return Play(script, "--seed 7");
  }
};

bool HasEffect(const json& d, const std::string& name) {
  for (const json& e : d["effects"])
    if (e["name"] == name) return true;
  return false;
}

// Every second: buy the first offer and drag the bench's first piece onto the next of the tiles beside
// the path (both only work between stages), then dump.
std::string BuyAndPlaceEverySecond(int seconds) {
  const double tiles[][2] = {{-2.4, 1.0},  {2.4, 1.0},  {-2.4, 3.4},  {2.4, 3.4}, {0.0, 3.4},
                             {-2.4, -1.4}, {2.4, -1.4}, {-2.4, -3.8}, {2.4, -3.8}};
  std::ostringstream s;
  s << "play\n";
  for (int i = 0; i < seconds; ++i) {
    const auto& t = tiles[i % 9];
    s << "buy 0\npress -3.6 -8.6\nmove " << t[0] << ' ' << t[1] << "\nrelease " << t[0] << ' ' << t[1]
      << "\nseconds 1\ndump\n";
  }
  return s.str();
}

TEST_F(DriverCombat, PiecesOnTheBoardKillEnemiesEarnTheRewardsAndReachLaterStages) {
  const std::vector<json> d = Run(BuyAndPlaceEverySecond(150));
  ASSERT_EQ(d.size(), 150u);
  bool hurt = false, coalBurst = false, split = false, splitEnemies = false, aimed = false;
  int stage = 1, rewards = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const json& s = d[i];
    for (const json& e : s["enemies"]) {
      if (e["idx"] == "E001" && e["hp"].get<double>() < 30.0) hurt = true;
      // Stage 3 sends no E001 of its own: those are the halves of a split E005.
      if (e["idx"] == "E001" && s["run"]["stage"] == 3) splitEnemies = true;
    }
    coalBurst = coalBurst || HasEffect(s, "CoalDestroy");
    split = split || HasEffect(s, "Split");
    for (const json& p : s["projectiles"]) {
      if (p["target"].is_null()) continue;
      const json& target = s["enemies"].at(p["target"].get<std::size_t>());
      aimed = aimed || target["live"] == true;
    }
    for (const json& p : s["pieces"]) EXPECT_TRUE(p.contains("applyDamage"));
    const int now = s["run"]["stage"];
    if (now > stage && i > 0) {
      ++rewards;
      EXPECT_GT(s["run"]["gold"].get<int>(), d[i - 1]["run"]["gold"].get<int>()) << "stage " << now;
    }
    stage = std::max(stage, now);
  }
  EXPECT_TRUE(hurt);
  EXPECT_TRUE(coalBurst);
  EXPECT_TRUE(split);
  EXPECT_TRUE(splitEnemies);
  EXPECT_TRUE(aimed);
  EXPECT_GE(stage, 4);
  EXPECT_GE(rewards, 3);
  EXPECT_GT(d[60]["run"]["life"].get<int>(), 5) << "the first stages are held";
}

// Two spade pieces beside the start of the path both shoot at every enemy of the one-hit tables;
// the first shot kills, the second lands on the dead enemy and still shows its hit and plays "Hit"
// (its damage changes nothing there). No shot is lost: every launch's sound has its hit.
TEST_F(DriverCombat, AShotWhoseTargetDiedOnTheWayStillLandsItsHit) {
  std::filesystem::remove(Prefs());
  const std::vector<json> d = Play(
      "play\nbuy 0\npress -3.6 -8.6\nmove -2.4 -6.2\nrelease -2.4 -6.2\n"
      "buy 1\npress -3.6 -8.6\nmove -2.4 -3.8\nrelease -2.4 -3.8\nskip\nseconds 25\ndump\n",
      "--seed 7 " + Data("onehit"));
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0]["pieces"].size(), 2u);
  EXPECT_EQ(d[0]["run"]["life"], 10) << "every enemy died";
  const auto count = [&](const std::string& name) {
    int n = 0;
    for (const json& s : d[0]["sounds"]) n += s == name ? 1 : 0;
    return n;
  };
  const int shots = count("AttackSpade");
  const int deaths = count("EnemyDie");
  EXPECT_EQ(deaths, 7) << "the seven enemies of the two stages";
  EXPECT_GT(shots, deaths) << "some shots were still on their way when their target died";
  EXPECT_EQ(count("Hit"), shots);
}

TEST_F(DriverCombat, ARunWithNoPiecesLoses) {
  const std::vector<json> d = Run("play\nskip\nseconds 120\ndump\nad decline\nframes 1\ndump\n");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["run"]["life"], 0);
  EXPECT_TRUE(d[0]["ui"]["adOffer"]);
  EXPECT_EQ(d[0]["run"]["stage"], 2) << "six arrivals in the first stage, the rest in the second";
  EXPECT_TRUE(d[0]["projectiles"].empty());
  EXPECT_TRUE(d[1]["run"]["finish"]);
  EXPECT_EQ(d[1]["ui"]["resultText"], "Better Next Time");
}

// A boss coming on the road is announced once; the other kinds come in without it.
TEST_F(DriverCombat, ABossArrivalSoundsOnce) {
  struct Case {
    const char* data;
    int announced;
  };
  for (const Case& c : {Case{"resume", 0}, Case{"boss", 1}}) {
    std::filesystem::remove(Prefs());
    ForgetSavedRun();
    const std::vector<json> d = Play("play\nskip\nseconds 4\ndump\n", "--seed 3 " + Data(c.data));
    ASSERT_EQ(d.size(), 1u) << c.data;
    int n = 0;
    for (const json& s : d[0]["sounds"]) n += s == "BossArrive" ? 1 : 0;
    EXPECT_EQ(n, c.announced) << c.data << ": " << d[0]["sounds"];
  }
}

}  // namespace
