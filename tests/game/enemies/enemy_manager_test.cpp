#include "game/enemies/enemy_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_scene.h"

namespace game {
namespace {

using enemytest::EnemyScene;
using enemytest::EnemySceneConfig;

TEST(EnemyManager, SpawnsTheWaveOneGapApartAtTheSpawnPointInOrder) {
  for (const float timeScale : {1.0f, 2.0f}) {
    SCOPED_TRACE(timeScale);
    EnemySceneConfig config;
    config.spawn = {-3.0f, 4.0f, 0.0f};
    config.stages = {{1, "E002/E001/E003", 1.5, 5}, {2, "E001", 1.0, 5}};
    EnemyScene s(config);
    s.scene.GetClock().SetTimeScale(timeScale);
    s.manager->StartStage();
    EXPECT_TRUE(s.manager->Respawning());
    EXPECT_EQ(s.ActiveCount(), 0);  // the first enemy comes one gap after the start

    std::vector<double> gameTimes;
    std::vector<double> realTimes;
    ASSERT_TRUE(s.RunUntil([&] {
      if (s.ActiveCount() > static_cast<int>(gameTimes.size())) {
        Enemy* e = s.At(gameTimes.size());
        EXPECT_TRUE(e->_tr->ActiveSelf());
        // Spawned in this frame at the spawn point; it first moves in the next frame.
        EXPECT_EQ(e->_tr->Position(), config.spawn);
        EXPECT_EQ(s.manager->Respawning(), gameTimes.size() < 2);
        gameTimes.push_back(s.scene.GetClock().Time());
        realTimes.push_back(s.scene.GetClock().RealTime());
      }
      return gameTimes.size() == 3;
    }));
    const double expected[] = {1.5, 3.0, 4.5};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(gameTimes[i], expected[i], 1e-4);
      EXPECT_NEAR(realTimes[i], expected[i] / timeScale, 1e-4);
    }
    EXPECT_EQ(s.At(0)->_enemyData->EnemyIdx, "E002");
    EXPECT_EQ(s.At(1)->_enemyData->EnemyIdx, "E001");
    EXPECT_EQ(s.At(2)->_enemyData->EnemyIdx, "E003");
    EXPECT_EQ(s.manager->_activeEnemyCount, 3);
    EXPECT_FALSE(s.manager->Respawning());
  }
}

TEST(EnemyManager, TheStageEndsOnceOneSecondAfterTheLastEnemyOfTheWholeWaveLeft) {
  EnemySceneConfig config;
  config.stages = {{1, "E001/E001", 1.5, 5}, {2, "E002", 1.0, 6}, {3, "E002", 1.0, 7}};
  EnemyScene s(config);
  s.manager->StartStage();
  ASSERT_TRUE(s.RunUntil([&] { return s.ActiveCount() == 1; }));
  // Every enemy so far is killed before the next is due: the count touches 0, the stage goes on.
  s.At(0)->_healthMgr->TakeDamage(100.0f);
  EXPECT_EQ(s.manager->_activeEnemyCount, 0);
  ASSERT_TRUE(s.RunUntil([&] { return s.ActiveCount() == 1; }));
  EXPECT_EQ(s.play->_curStage, 1);
  EXPECT_FALSE(s.manager->Respawning());

  s.Frames(30);
  s.At(0)->_healthMgr->TakeDamage(100.0f);
  const double leftAt = s.Time();
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_curStage != 1; }));
  EXPECT_NEAR(s.Time() - leftAt, 1.0, 1e-4);
  EXPECT_EQ(s.play->_curStage, 2);
  EXPECT_EQ(s.play->_curGold, 5);  // the reward of stage 1
  s.Frames(300);
  EXPECT_EQ(s.play->_curStage, 2);  // once
}

TEST(EnemyManager, AnArrivalAlsoEndsTheStage) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  config.stages = {{1, "E001", 0.5, 5}, {2, "E002", 1.0, 6}};
  EnemyScene s(config);
  s.manager->StartStage();
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_curLife == 9; }));
  const double arrivedAt = s.Time();
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_curStage == 2; }));
  EXPECT_NEAR(s.Time() - arrivedAt, 1.0, 1e-4);
}

// Load checks make it unreachable with real tables, but a stage with no wave record (here stage 2)
// logs its line and ends like a wave whose last enemy just left: ReadyNextState 1 s later, once.
TEST(EnemyManager, AStageWithoutAWaveRecordEndsOneSecondLater) {
  EnemySceneConfig config;
  config.stages = {{1, "E001", 0.5, 5}, {3, "E001", 0.5, 7}};
  EnemyScene s(config);
  s.play->_curStage = 2;
  s.scene.GetLog().Take();
  s.manager->StartStage();
  EXPECT_EQ(s.scene.GetLog().Take(), std::vector<std::string>{"EnemyManager: no wave for stage 2"});
  EXPECT_FALSE(s.manager->Respawning());
  const double startedAt = s.Time();
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_curStage != 2; }));
  EXPECT_NEAR(s.Time() - startedAt, 1.0, 1e-4);
  EXPECT_EQ(s.play->_curStage, 3);
  s.Frames(120);
  EXPECT_EQ(s.play->_curStage, 3);
  EXPECT_EQ(s.ActiveCount(), 0);
}

TEST(EnemyManager, ASplitCountsTheNewEnemiesInBeforeTheDeadOneOut) {
  struct Case {
    const char* parent;
    const char* first;
    const char* second;
  };
  // Two different kinds, and the same kind twice.
  for (const Case c : {Case{"E006", "E002", "E003"}, Case{"E005", "E002", "E002"}}) {
    SCOPED_TRACE(c.parent);
    EnemySceneConfig config;
    config.points = {{2.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 0.0f}, {-5.0f, 5.0f, 0.0f}};
    EnemyScene s(config);
    Enemy* parent = s.Spawn(c.parent);
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(s.RunUntil([&] { return parent->_moveMgr->_curTargetPointIdx == 1; }));
    s.Frames(30);
    const engine::Vec3 at = parent->_tr->Position();

    parent->_healthMgr->TakeDamage(100.0f);
    EXPECT_EQ(s.destroySteps[0]->countAtCall, 1);  // the destroy step ran before the split
    EXPECT_FALSE(parent->_tr->ActiveSelf());
    EXPECT_EQ(s.manager->_activeEnemyCount, 2);  // 1 + 2 - 1
    Enemy* a = s.At(1);
    Enemy* b = s.At(2);
    ASSERT_TRUE(a->_tr->ActiveSelf());
    ASSERT_TRUE(b->_tr->ActiveSelf());
    EXPECT_EQ(a->_enemyData->EnemyIdx, c.first);
    EXPECT_EQ(b->_enemyData->EnemyIdx, c.second);
    for (Enemy* child : {a, b}) {
      EXPECT_EQ(child->_tr->Position(), at);
      EXPECT_EQ(child->_moveMgr->_curTargetPointIdx, 1);
    }
    // They walk on towards waypoint 1 from where the parent died: half a unit in 30 frames at Speed 1.
    s.Frames(30);
    const engine::Vec3 target = config.points[1];
    for (Enemy* child : {a, b}) {
      const engine::Vec3 walked = child->_tr->Position() - at;
      const engine::Vec3 ahead = target - at;
      EXPECT_NEAR(std::sqrt(walked.SqrMagnitude()), 0.5f, 1e-3);
      // Same direction as the parent's remaining way: the cross product vanishes.
      EXPECT_NEAR(walked.x * ahead.y - walked.y * ahead.x, 0.0f, 1e-3);
    }
  }
}

TEST(EnemyManager, AFusionOfZeroOrASingleKindNeverSplits) {
  for (const char* kind : {"E001", "E007"}) {  // Fusion "0" and "E002"
    SCOPED_TRACE(kind);
    EnemyScene s;
    Enemy* e = s.Spawn(kind);
    ASSERT_NE(e, nullptr);
    e->_healthMgr->TakeDamage(100.0f);
    EXPECT_EQ(s.ActiveCount(), 0);
    EXPECT_EQ(s.manager->_activeEnemyCount, 0);
  }
}

TEST(EnemyManager, APoolInUseDropsSpawnsAndSplitsButTheWaveStillEnds) {
  EnemySceneConfig config;
  config.poolSize = 2;
  config.stages = {{1, "E001/E006/E001/E001", 1.0, 5}, {2, "E002", 1.0, 6}};
  EnemyScene s(config);
  s.manager->StartStage();
  s.Frames(240);  // all four items are due by now
  EXPECT_FALSE(s.manager->Respawning());
  EXPECT_EQ(s.ActiveCount(), 2);
  EXPECT_EQ(s.manager->_activeEnemyCount, 2);
  EXPECT_EQ(s.At(0)->_enemyData->EnemyIdx, "E001");
  EXPECT_EQ(s.At(1)->_enemyData->EnemyIdx, "E006");

  // The pool is searched in array order: the freed first enemy is the first handed out again. The
  // splitting enemy is still active while it splits, so only the first of its two kinds finds a place.
  s.At(0)->_healthMgr->TakeDamage(100.0f);
  EXPECT_EQ(s.manager->_activeEnemyCount, 1);
  s.At(1)->_healthMgr->TakeDamage(100.0f);
  EXPECT_EQ(s.manager->_activeEnemyCount, 1);  // 1 + 1 - 1
  EXPECT_EQ(s.ActiveCount(), 1);
  EXPECT_FALSE(s.At(1)->_tr->ActiveSelf());

  Enemy* last = s.At(0);
  ASSERT_TRUE(last->_tr->ActiveSelf());
  EXPECT_EQ(last->_enemyData->EnemyIdx, "E002");
  last->_healthMgr->TakeDamage(100.0f);
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_curStage == 2; }, 70));
}

TEST(EnemyManager, TheFirstFreePoolEnemyIsTheLowestIndex) {
  EnemyScene s;
  Enemy* first = s.Spawn("E001");
  Enemy* second = s.Spawn("E001");
  EXPECT_EQ(first, s.At(0));
  EXPECT_EQ(second, s.At(1));
  first->_healthMgr->TakeDamage(100.0f);
  EXPECT_EQ(s.Spawn("E002"), s.At(0));
  EXPECT_EQ(s.Spawn("E002"), s.At(2));
}

TEST(EnemyManager, DefeatDuringAWaveStopsTheSpawnsAndRemovesEveryEnemy) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  config.lives = 1;
  config.stages = {{1, "E001/E002/E002/E002/E002", 0.3, 5}, {2, "E002", 1.0, 6}};
  EnemyScene s(config);
  s.manager->StartStage();
  int mostInPlay = 0;
  ASSERT_TRUE(s.RunUntil([&] {
    mostInPlay = std::max(mostInPlay, s.ActiveCount());
    return s.play->_curLife == 0;
  }));
  EXPECT_GE(mostInPlay, 2);
  EXPECT_TRUE(s.play->_finish);
  EXPECT_EQ(s.ActiveCount(), 0);
  for (Enemy* e : s.manager->_enemies) EXPECT_FALSE(e->InPlay());

  s.Frames(600);
  EXPECT_EQ(s.ActiveCount(), 0);    // no further spawns
  EXPECT_EQ(s.play->_curStage, 1);  // and no next stage
  EXPECT_EQ(s.play->_curLife, 0);
}

TEST(EnemyManager, DefeatByTheLastArrivalStillFindsTheRunFinished) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  config.lives = 1;
  config.stages = {{1, "E001", 0.5, 5}, {2, "E002", 1.0, 6}};
  EnemyScene s(config);
  s.manager->StartStage();
  ASSERT_TRUE(s.RunUntil([&] { return s.play->_finish; }));
  // The arrival counted the last enemy out after the defeat; its end-of-wave check changes nothing.
  s.Frames(120);
  EXPECT_EQ(s.play->_curStage, 1);
  EXPECT_EQ(s.play->_curGold, 0);
}

TEST(EnemyManager, ANewStageStartsFromACleanCount) {
  EnemySceneConfig config;
  config.stages = {{1, "E001", 0.5, 5}, {2, "E002/E002", 0.5, 6}, {3, "E002", 1.0, 7}};
  EnemyScene s(config);
  s.manager->StartStage();
  ASSERT_TRUE(s.RunUntil([&] { return s.ActiveCount() == 1; }));
  s.manager->FinishGame();
  EXPECT_EQ(s.ActiveCount(), 0);
  s.play->_curStage = 2;
  s.manager->StartStage();
  EXPECT_EQ(s.manager->_activeEnemyCount, 0);
  EXPECT_EQ(s.manager->CurStageEnemyData(), s.data->GetStageEnemyData(2));
  ASSERT_TRUE(s.RunUntil([&] { return !s.manager->Respawning(); }));
  EXPECT_EQ(s.manager->_activeEnemyCount, 2);
}

}  // namespace
}  // namespace game
