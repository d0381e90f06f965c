#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/enemies/enemy_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_combat.h"
#include "support/shipped_stage.h"

namespace {

// The shipped game at full load (22 pieces, the board's attacking, 60 enemies, projectiles, effects
// and lines): once warmed up, 10,000 frames allocate nothing.
TEST(CombatFrameAllocation, AFullLoadFrameAllocatesNothing) {
  auto game = testsupport::BootShippedGame("combat-alloc-test");
  testsupport::FullLoad(*game, 20000);
  ASSERT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
  const testsupport::CombatLoad load = testsupport::CountCombatLoad();
  EXPECT_GT(load.projectiles, 0);
  EXPECT_GT(load.effects, 0);
  engine::Scene& scene = game->GetScene();
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 10000; ++i) scene.Frame(app::GameApp::kFrameSeconds);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
}

}  // namespace
