#pragma once

#include "game/combat/apply.h"

namespace game {

// Deals the bound piece's damage per hit for the stage (read at the moment of the hit, so a
// projectile deals the damage of the piece that launched it).
class ApplyDamage : public Apply {
 public:
  using Apply::OnApply;

  void OnApply(Enemy* _e) override;
};

}  // namespace game
