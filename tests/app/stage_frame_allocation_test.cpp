#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/enemies/enemy_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_stage.h"

namespace {

// The shipped game in a stage with every pool enemy walking: once the pools and contact lists
// have their working size, a frame allocates nothing.
TEST(StageFrameAllocation, AFullPoolWalkingThePathAllocatesNothing) {
  auto game = testsupport::BootShippedGame("alloc-test");
  testsupport::FillThePath(*game, 20000);
  ASSERT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
  engine::Scene& scene = game->GetScene();
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 20000; ++i) scene.Frame(app::GameApp::kFrameSeconds);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
}

}  // namespace
