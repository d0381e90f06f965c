#pragma once

#include "engine/scene/fwd.h"
#include "game/combat/apply.h"
#include "game/combat/enemy_life.h"

namespace game {

// Keeps the step's own object on an enemy, frame after frame, until that enemy leaves play; then
// the object hides itself (which ends every routine of the step). Every call starts one more.
class ApplyStick : public Apply {
 public:
  using Apply::OnApply;

  // The step's own object, cached when it is created.
  engine::GameObject* _tr = nullptr;

  void Awake() override;
  void OnApply(Enemy* _e) override;

 private:
  engine::Routine ProcessStick(EnemyLife _e);
};

}  // namespace game
