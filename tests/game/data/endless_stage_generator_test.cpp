#include "game/data/endless_stage_generator.h"

#include <gtest/gtest.h>

#include "game/data/index_list.h"

namespace game {
namespace {

// Two tiers after a campaign of 30 stages: from stage 31 two kinds and a boss, from stage 41 a
// tougher kind and two bosses.
std::vector<EndlessStageData> Tiers() {
  return {{1, "E001/E002", "E012", 10.0, 0.5, 1.0, 0.1, 0.6, 12},
          {11, "E003", "E012/E012", 20.0, 1.0, 3.0, 0.2, 0.4, 15}};
}

TEST(EndlessStageGenerator, WavesGrowStageByStageWithABossEveryFifth) {
  const std::vector<EndlessStageData> tiers = Tiers();
  const EndlessStageGenerator generator(tiers, 30);
  const struct {
    int stage;
    std::size_t count;  // bosses included
    int bosses;
    double hpScale;
    double gap;
    int reward;
  } cases[] = {
      {31, 10, 0, 1.0, 0.6, 12},  // the first generated stage: the tier as written
      {34, 11, 0, 1.3, 0.6, 12},  // 10 + 3 x 0.5 enemies, rounded down
      {35, 13, 1, 1.4, 0.6, 12},  // a fifth stage: 12 and the boss
      {41, 20, 0, 3.0, 0.4, 15},  // the second tier takes over as written
      {45, 26, 2, 3.8, 0.4, 15}, {80, 36 + 2, 2, 10.8, 0.4, 15},  // the count stops at the most a wave holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    const StageEnemyData s = generator.Generate(c.stage);
    EXPECT_EQ(s.Stage, c.stage);
    const IndexList list(s.Enemys);
    ASSERT_EQ(list.Count(), c.count) << s.Enemys;
    int bosses = 0;
    list.ForEach([&](std::string_view k) { bosses += k == "E012" ? 1 : 0; });
    EXPECT_EQ(bosses, c.bosses);
    EXPECT_NEAR(s.HpScale, c.hpScale, 1e-9);
    EXPECT_DOUBLE_EQ(s.SpawnGapSec, c.gap);
    EXPECT_EQ(s.RewardGold, c.reward);
  }
  // The mix walks every kind of the tier, and neighbouring stages start it at another kind.
  EXPECT_NE(generator.Generate(32).Enemys.find("E002"), std::string::npos);
  EXPECT_NE(generator.Generate(32).Enemys.substr(0, 4), generator.Generate(33).Enemys.substr(0, 4));
}

}  // namespace
}  // namespace game
