#pragma once

#include "engine/scene/fwd.h"
#include "game/combat/apply.h"

namespace game {

// Moves the step's own object onto the enemy, once per call, and writes both positions to the
// debug log.
class ApplyMove : public Apply {
 public:
  using Apply::OnApply;

  // The step's own object, cached when it is created.
  engine::GameObject* _tr = nullptr;

  void Awake() override;
  void OnApply(Enemy* _e) override;
};

}  // namespace game
