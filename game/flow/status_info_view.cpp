/*
 * Compares the number of enemies left with the one last written, once a frame, and touches the
 * text only when they differ. Relabel resets the remembered number so that the next pass writes
 * again.
 */
#include "game/flow/status_info_view.h"

#include <charconv>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local StatusInfoView* StatusInfoView::_instance = nullptr;

void StatusInfoView::Awake() {
  engine::RegisterInstance(_instance, this);
}

void StatusInfoView::Start() {
  StartRoutine(ProcessEnemiesLeft());
}

engine::Routine StatusInfoView::ProcessEnemiesLeft() {
  while (true) {
    const PlayInfoManager* run = PlayInfoManager::_instance;
    const bool stage = run && run->InRun() && run->_playing;
    // -1 stands for no stage being played or no enemy manager, and hides the text; a count of 0
    // still shows.
    const int left = stage && EnemyManager::_instance ? EnemyManager::_instance->EnemiesLeft() : -1;
    if (_enemiesLeftText && left != _shown) {
      _shown = left;
      _enemiesLeftText->gameObject()->SetActive(left >= 0);
      if (left >= 0) {
        // Short enough to stay in the string's own buffer: no allocation in the frame loop.
        Strings::FormatInto(_enemiesLeftText->text, "stage.enemies_left", {{"count", left}});
      }
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
