/*
 * Starts a routine per call that copies the enemy's position onto the step's own object once a
 * frame; null starts none.
 */
#include "game/combat/apply_stick.h"

#include "engine/scene/game_object.h"

namespace game {

void ApplyStick::Awake() {
  _tr = gameObject();
}

void ApplyStick::OnApply(Enemy* _e) {
  if (_e) StartRoutine(ProcessStick(EnemyLife(_e)));
}

engine::Routine ApplyStick::ProcessStick(EnemyLife _e) {
  for (;;) {
    if (!_e.InPlay()) _tr->SetActive(false);
    _tr->SetPosition(_e.Get()->_tr->Position());
    co_await engine::NextFrame();
  }
}

}  // namespace game
