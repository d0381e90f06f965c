// A run's statistics: what they count, what a save keeps of them and what a save may not hold.
#include "game/flow/run_stats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class RunStatsTest : public ::testing::Test {
 protected:
  // The kinds stand in the order P102, P101, P201, which differs from the order used by the run
  // that later takes the save over.
  void SetUp() override { stats.Reset({"P102", "P101", "P201"}, 3); }
  game::RunStats stats;
};

TEST_F(RunStatsTest, CountsTheRunAndASaveOfItCarriesOnWhereItStood) {
  std::array<bool, game::RunStats::kSynergyCount> on{};
  on[0] = true;  // Red
  on[6] = true;  // Spade
  // Red is on at both stage starts and Spade only at the first, since on[6] is cleared in between,
  // so the save counts 2 and 1.
  stats.StageStarted(on);
  // The two hits add up to 7.5 + 2.5 = 10 damage, and only the one passed true counts as finished.
  stats.AddHit("P101", 7.5f, false);
  stats.AddHit("P101", 2.5f, true);
  stats.AddHit("P999", 100.0f, true);  // not a kind of the tables: no row
  stats.LoseLives(1, 2);
  stats.EarnGold(4);
  stats.SpendGold(3);
  stats.SetStagesCleared(1);
  on[6] = false;
  stats.StageStarted(on);
  stats.LoseLives(2, 1);

  const json j = stats.ToJson();
  // The stages played (one cleared, one under way); the kinds that did something.
  EXPECT_EQ(j["livesLostByStage"], json({2, 1}));
  EXPECT_EQ(j["damageByKind"], json({{"P101", 10}}));
  EXPECT_EQ(j["finishedByKind"], json({{"P101", 1}}));
  EXPECT_EQ(j["synergyStages"], json({{"Red", 2}, {"Spade", 1}}));
  EXPECT_EQ(j["goldEarned"], 4);
  EXPECT_EQ(j["goldSpent"], 3);

  game::RunStats saved;
  std::string why;
  ASSERT_TRUE(saved.FromJson(j, why)) << why;
  game::RunStats continued;
  // P101 has another position here than in the fixture, so counts carried over by position instead
  // of by name would land on the wrong kind.
  continued.Reset({"P101", "P102", "P201"}, 3);
  continued.TakeOver(saved);
  EXPECT_EQ(continued.ToJson(), j);
  // It keeps counting, the table's every stage and kind still there.
  continued.AddHit("P201", 4.0f, true);
  // Two stages cleared and one under way make the saved chart three long, with stage 3 at index 2.
  continued.SetStagesCleared(2);
  continued.LoseLives(3, 5);
  EXPECT_EQ(continued.ToJson()["livesLostByStage"], json({2, 1, 5}));
  EXPECT_EQ(continued.ToJson()["damageByKind"], json({{"P101", 10}, {"P201", 4}}));
}

TEST_F(RunStatsTest, StagesBeyondTheTableGrowTheChart) {
  // Six cleared and one under way need seven entries, although Reset was given three stages.
  stats.SetStagesCleared(6);
  stats.LoseLives(7, 1);
  EXPECT_EQ(stats.ToJson()["livesLostByStage"], json({0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(RunStatsTest, ASavedMemberOfAnotherShapeIsNamed) {
  const json good = stats.ToJson();
  struct Case {
    const char* member;
    json value;
    const char* why;
  };
  // The message gives the path to the bad value, down to the array index or the object key.
  const std::vector<Case> cases = {
      {"goldEarned", -1, "\"stats\".\"goldEarned\" is not a whole number from 0"},
      {"stagesCleared", "2", "\"stats\".\"stagesCleared\" is not a whole number from 0"},
      {"livesLostByStage", json({1, -2}), "\"stats\".\"livesLostByStage\"[1] is not a whole number from 0"},
      {"livesLostByStage", json::object(), "\"stats\".\"livesLostByStage\" is not an array"},
      {"damageByKind", json({{"P101", "lots"}}),
       "\"stats\".\"damageByKind\".\"P101\" is not a number from 0"},
      {"finishedByKind", json({{"P101", 1.5}}),
       "\"stats\".\"finishedByKind\".\"P101\" is not a whole number from 0"},
      {"synergyStages", json({{"Orange", 1}}), "\"stats\".\"synergyStages\".\"Orange\" is no synergy"},
      {"synergyStages", json::array(), "\"stats\".\"synergyStages\" is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // A fresh copy for each case leaves one wrong member, so the message can come only from that
    // one.
    json j = good;
    j[c.member] = c.value;
    game::RunStats read;
    std::string why;
    EXPECT_FALSE(read.FromJson(j, why));
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
