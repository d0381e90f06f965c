// The bot's jobs run whole games on threads of one process: every scene-wide instance a game's
// managers register must be that game's own, whatever other threads have built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/board/tile_manager.h"
#include "game/combat/call_object_manager.h"
#include "game/data/data_manager.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/screen_feedback.h"
#include "game/flow/settings_manager.h"
#include "game/flow/status_info_view.h"
#include "game/flow/ui_manager.h"
#include "game/flow/wave_preview.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_progress_view.h"
#include "support/shipped_stage.h"

namespace {

struct Instance {
  // The manager's name, which is what a failed comparison prints.
  const char* name;
  // The scene the calling thread's registered instance belongs to; nullptr when none is registered.
  std::function<const engine::Scene*()> scene;
};

// The lambda captures nothing and looks up T::_instance at each call, not when the table is built.
// One entry therefore answers for whichever thread calls it.
template <class T>
Instance Of(const char* name) {
  return {name, [] { return T::_instance ? &T::_instance->GetScene() : nullptr; }};
}

// Both threads share this table, which is built once on first use and holds only names and
// functions. A manager missing from the list is not checked, so a new one with a scene-wide
// instance has to be added here.
const std::vector<Instance>& Instances() {
  static const std::vector<Instance> all = {
      Of<game::DataManager>("DataManager"),
      Of<game::PlayInfoManager>("PlayInfoManager"),
      Of<game::InGameManager>("InGameManager"),
      Of<game::UIManager>("UIManager"),
      Of<game::ScreenFeedback>("ScreenFeedback"),
      Of<game::SettingsManager>("SettingsManager"),
      Of<game::RunSaveManager>("RunSaveManager"),
      Of<game::WavePreview>("WavePreview"),
      Of<game::StatusInfoView>("StatusInfoView"),
      Of<game::TileManager>("TileManager"),
      Of<game::PieceManager>("PieceManager"),
      Of<game::PiecePickerManager>("PiecePickerManager"),
      Of<game::PieceUpgradeManager>("PieceUpgradeManager"),
      Of<game::SellPieceManager>("SellPieceManager"),
      Of<game::EnemyManager>("EnemyManager"),
      Of<game::SynergyManager>("SynergyManager"),
      Of<game::SynergyProgressView>("SynergyProgressView"),
      Of<game::CallObjectManager>("CallObjectManager"),
      Of<game::EffectManager>("EffectManager"),
      Of<game::SoundManager>("SoundManager"),
  };
  return all;
}

// The names of the instances the calling thread does not see in `scene`.
std::vector<std::string> NotIn(const engine::Scene* scene) {
  std::vector<std::string> wrong;
  // With a null `scene` the test turns round: each instance that is registered gets listed, so an
  // empty result means the thread has none.
  for (const Instance& i : Instances())
    if (i.scene() != scene) wrong.emplace_back(i.name);
  return wrong;
}

TEST(SceneInstances, AGameOnAnotherThreadRegistersAndClearsOnlyItsOwn) {
  // This game stays alive to the end of the test, so its instances are registered while the second
  // game is built and destroyed.
  const auto first = testsupport::BootShippedGame("scene-instances-main");
  ASSERT_EQ(NotIn(&first->GetScene()), std::vector<std::string>{});

  // Written by the other thread and read here only after the join, so they need no lock.
  std::vector<std::string> before, own;
  std::thread other([&] {
    // Has to run before the boot below, which registers the thread's own instances.
    before = NotIn(nullptr);
    // Destroyed when the lambda ends, still on its own thread and before the join returns. The
    // last check therefore covers the second game's teardown as well as its start.
    const auto second = testsupport::BootShippedGame("scene-instances-thread");
    own = NotIn(&second->GetScene());
  });
  other.join();
  EXPECT_EQ(before, std::vector<std::string>{}) << "a new thread starts with no instances";
  EXPECT_EQ(own, std::vector<std::string>{}) << "the thread's game registers its own";
  EXPECT_EQ(NotIn(&first->GetScene()), std::vector<std::string>{}) << "and leaves this thread's alone";
}

}  // namespace
