#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/scene/scene.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/damage_numbers.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/settings_manager.h"
#include "game/pieces/piece_manager.h"
#include "support/alloc_counter.h"
#include "support/idle_scene.h"
#include "support/shipped_board.h"
#include "support/shipped_combat.h"
#include "support/shipped_stage.h"

namespace {

// What a load keeps alive while its frames are counted.
struct Running {
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<engine::Scene> scene;
  std::function<void()> frame;
  // What must still hold after the counted frames.
  std::function<void()> after = [] {};
};

// A running scene under some load: once warmed up (pools, contact lists and tables at their
// working size), `frames` further frames allocate nothing.
struct FrameLoad {
  const char* name;
  int frames;
  // Builds and warms the load up; checks what the load must hold before it is counted.
  std::function<void(Running&)> prepare;
};

void PrintTo(const FrameLoad& load, std::ostream* os) {
  *os << load.name;
}

void OneSceneFrame(Running& r, engine::Scene& scene) {
  r.frame = [&scene] { scene.Frame(app::GameApp::kFrameSeconds); };
}

void ExpectSixtyEnemies() {
  EXPECT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
}

const FrameLoad kLoads[] = {
    // The engine alone: walking objects with colliders, routines and sounds.
    {"IdleSceneAfterItsFirstFrames", 600,
     [](Running& r) {
       r.scene = std::make_unique<engine::Scene>();
       testsupport::BuildIdleScene(*r.scene, /*walking=*/true);
       r.scene->Build();
       for (int i = 0; i < 120; ++i) r.scene->Frame(1.0f / 60.0f);
       r.frame = [s = r.scene.get()] { s->Frame(1.0f / 60.0f); };
     }},
    // The shipped game in a stage with every pool enemy walking.
    {"AFullPoolWalkingThePath", 20000,
     [](Running& r) {
       r.game = testsupport::BootShippedGame("alloc-test");
       testsupport::FillThePath(*r.game, 20000);
       ASSERT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
       OneSceneFrame(r, r.game->GetScene());
       r.after = ExpectSixtyEnemies;
     }},
    // At full load: 22 pieces attacking, 60 enemies, projectiles, effects and lines.
    {"AFullLoadOfCombat", 10000,
     [](Running& r) {
       r.game = testsupport::BootShippedGame("combat-alloc-test");
       testsupport::FullLoad(*r.game, 20000);
       ASSERT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
       const testsupport::CombatLoad load = testsupport::CountCombatLoad();
       EXPECT_GT(load.projectiles, 0);
       EXPECT_GT(load.effects, 0);
       OneSceneFrame(r, r.game->GetScene());
       r.after = ExpectSixtyEnemies;
     }},
    // The same load drawn, with its motion and the damage numbers on: walk frames, hit numbers.
    {"AFullLoadOfCombatDrawnWithItsMotion", 5000,
     [](Running& r) {
       r.game = testsupport::BootShippedGame("combat-motion-alloc-test", /*drawn=*/true);
       ASSERT_TRUE(r.game->GetScene().Drawn());
       ASSERT_NE(game::SettingsManager::_instance, nullptr);
       if (!game::SettingsManager::_instance->DamageNumbers())
         game::SettingsManager::_instance->OnClickedNumbers();
       ASSERT_TRUE(game::SettingsManager::_instance->Motion());
       testsupport::FullLoad(*r.game, 20000);
       ASSERT_EQ(game::EnemyManager::_instance->_activeEnemyCount, 60);
       EXPECT_GT(game::DamageNumbers::_instance->Shown(), 0);
       OneSceneFrame(r, r.game->GetScene());
       r.after = ExpectSixtyEnemies;
     }},
    // Between stages with 22 pieces in play, a piece dragged with the mouse.
    {"DraggingAPieceOverAFullBoard", 5000,
     [](Running& r) {
       r.game = testsupport::BootShippedGame("drag-alloc-test");
       testsupport::FillTheBoard(*r.game);
       ASSERT_EQ(game::PieceManager::_instance->_curPieceList.size(), 22u);
       testsupport::HoldAPiece(*r.game);
       ASSERT_TRUE(game::PieceManager::_instance->_isHolding);
       auto i = std::make_shared<int>(0);
       for (int w = 0; w < 120; ++w) testsupport::DragFrame(*r.game, (*i)++);
       r.frame = [g = r.game.get(), i] { testsupport::DragFrame(*g, (*i)++); };
       r.after = [] {
         EXPECT_TRUE(game::PieceManager::_instance->_isHolding);
         EXPECT_FALSE(game::PlayInfoManager::_instance->_playing);
       };
     }},
};

class FrameAllocation : public ::testing::TestWithParam<FrameLoad> {};

TEST_P(FrameAllocation, AWarmedUpFrameAllocatesNothing) {
  const FrameLoad& load = GetParam();
  Running r;
  load.prepare(r);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(r.frame);
  EXPECT_EQ(testsupport::AllocationsDuring([&] {
              for (int f = 0; f < load.frames; ++f) r.frame();
            }),
            0u);
  r.after();
}

INSTANTIATE_TEST_SUITE_P(Loads, FrameAllocation, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<FrameLoad>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
