#pragma once

#include "game/combat/apply.h"

namespace game {

// Slows the enemy to `_slowValue` times its speed for `_duration` seconds of game time.
class ApplySlow : public Apply {
 public:
  using Apply::OnApply;

  float _slowValue = 0.5f;
  float _duration = 1.0f;

  void OnApply(Enemy* _e) override;
};

}  // namespace game
