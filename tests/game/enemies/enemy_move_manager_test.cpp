#include "game/enemies/enemy_move_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/enemy_scene.h"

namespace game {
namespace {

using enemytest::EnemyScene;
using enemytest::EnemySceneConfig;

double DistanceTo(const Enemy* e, engine::Vec3 p) {
  const engine::Vec3 d = e->_tr->Position() - p;
  return std::sqrt(static_cast<double>(d.SqrMagnitude()));
}

TEST(EnemyMoveManager, WalksAtItsSpeedInGameTime) {
  struct Case {
    float timeScale;
    float expectedX;  // after one real second of walking at Speed 2
  };
  for (const Case c : {Case{1.0f, 2.0f}, Case{2.0f, 4.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.timeScale);
    EnemyScene s;
    s.scene.GetClock().SetTimeScale(c.timeScale);
    Enemy* e = s.Spawn("E001");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->_tr->Position().x, 0.0f);
    s.Frames(60);
    EXPECT_NEAR(e->_tr->Position().x, c.expectedX, 1e-3);
    EXPECT_EQ(e->_tr->Position().y, 0.0f);
  }
}

TEST(EnemyMoveManager, WalksTheWaypointsInOrderAndArrivesWithinATenthOfTheLast) {
  EnemySceneConfig config;
  config.spawn = {0.0f, 0.0f, 3.0f};  // the walk itself is at depth 0
  config.points = {{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
  EnemyScene s(config);
  Enemy* e = s.Spawn("E001");
  ASSERT_NE(e, nullptr);
  std::vector<int> targets{e->_moveMgr->_curTargetPointIdx};
  double previousDistance = 0.0;
  for (int frame = 0; frame < 1000 && e->_tr->ActiveSelf(); ++frame) {
    previousDistance = DistanceTo(e, config.points[2]);
    s.Frames(1);
    if (e->_moveMgr->_curTargetPointIdx != targets.back()) targets.push_back(e->_moveMgr->_curTargetPointIdx);
    if (frame > 0) EXPECT_EQ(e->_tr->Position().z, 0.0f);
  }
  EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(e->_tr->ActiveSelf());
  EXPECT_EQ(s.play->_curLife, 9);
  // It arrived in the first frame that brought it within 0.1 of the last waypoint.
  EXPECT_LT(DistanceTo(e, config.points[2]), 0.1);
  EXPECT_GE(previousDistance, 0.1);
}

TEST(EnemyMoveManager, ReachesAtMostOneWaypointAFrameAndDropsTheRestOfTheStep) {
  EnemySceneConfig config;
  config.points = {{0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}};
  config.kinds = {{"E001", "Coal", 10.0, 600.0, "0", 1.0}};  // 10 units a frame
  EnemyScene s(config);
  Enemy* e = s.Spawn("E001");
  ASSERT_NE(e, nullptr);
  s.Frames(1);
  EXPECT_EQ(e->_tr->Position(), config.points[0]);
  EXPECT_EQ(e->_moveMgr->_curTargetPointIdx, 1);
  s.Frames(1);
  EXPECT_EQ(e->_tr->Position(), config.points[1]);
  EXPECT_EQ(e->_moveMgr->_curTargetPointIdx, 2);
  EXPECT_TRUE(e->_tr->ActiveSelf());
  s.Frames(1);
  EXPECT_EQ(e->_moveMgr->_curTargetPointIdx, 3);
  EXPECT_FALSE(e->_tr->ActiveSelf());
}

// Slows follow the newest one whose duration is at least the time left of the running one.
TEST(EnemyMoveManager, SlowRules) {
  struct Slow {
    float value;
    float duration;
  };
  struct Case {
    const char* name;
    Slow first;
    int framesBetween;
    Slow second;
    float factorAfterSecond;
    int framesUntilFactorIsOne;  // counted from the second slow, give or take a frame
  };
  const Case cases[] = {
      // 1 s is less than the 1.5 s left: ignored, and the first keeps its strength.
      {"shorter than the time left", {0.5f, 2.0f}, 30, {0.8f, 1.0f}, 0.5f, 90},
      {"longer than the time left", {0.5f, 2.0f}, 30, {0.8f, 2.0f}, 0.8f, 120},
      // A weaker slow of equal length still wins: a tie goes to the newer one.
      {"a tie", {0.5f, 1.0f}, 0, {0.9f, 1.0f}, 0.9f, 60},
      {"duration 0", {1.0f, 0.0f}, 0, {0.5f, 0.0f}, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    Enemy* e = s.Spawn("E001");
    ASSERT_NE(e, nullptr);
    s.Frames(1);
    EnemyMoveManager* m = e->_moveMgr;
    m->Slow(c.first.value, c.first.duration);
    s.Frames(c.framesBetween);
    m->Slow(c.second.value, c.second.duration);
    EXPECT_FLOAT_EQ(m->_multiSpeed, c.factorAfterSecond);
    if (c.framesUntilFactorIsOne > 0) {
      s.Frames(c.framesUntilFactorIsOne - 1);
      EXPECT_FLOAT_EQ(m->_multiSpeed, c.factorAfterSecond) << "ended early";
      // Summed float frame times may leave a sliver of time for one more frame.
      s.Frames(2);
    }
    EXPECT_EQ(m->_multiSpeed, 1.0f);
    EXPECT_LE(m->CurSlowDuration(), 0.0f);
  }
}

TEST(EnemyMoveManager, ASlowedEnemyWalksAtTheSlowedSpeedFromTheNextStep) {
  EnemyScene s;
  Enemy* e = s.Spawn("E001");  // Speed 2
  ASSERT_NE(e, nullptr);
  e->_moveMgr->Slow(0.5f, 1.0f);
  s.Frames(60);
  EXPECT_NEAR(e->_tr->Position().x, 1.0f, 1e-3);
  s.Frames(60);
  // Summed float frame times may keep the slow for one more frame (1/60 unit less).
  EXPECT_NEAR(e->_tr->Position().x, 3.0f, 0.02);
}

TEST(EnemyMoveManager, SlowingAnEnemyOutOfPlayDoesNothing) {
  EnemyScene s;
  Enemy* pooled = s.At(0);
  pooled->_moveMgr->Slow(0.5f, 2.0f);
  EXPECT_EQ(pooled->_moveMgr->_multiSpeed, 1.0f);
  EXPECT_EQ(pooled->_moveMgr->CurSlowDuration(), 0.0f);

  Enemy* e = s.Spawn("E001");
  ASSERT_EQ(e, pooled);
  e->_healthMgr->TakeDamage(100.0f);
  e->_moveMgr->Slow(0.5f, 2.0f);
  EXPECT_EQ(e->_moveMgr->_multiSpeed, 1.0f);
}

}  // namespace
}  // namespace game
