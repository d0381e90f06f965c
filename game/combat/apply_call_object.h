#pragma once

#include <string>

#include "game/combat/apply.h"

namespace game {

// Launches a free projectile named `_callObjectName` from the bound piece at the enemy; nothing
// when none of that name is free.
class ApplyCallObject : public Apply {
 public:
  using Apply::OnApply;

  std::string _callObjectName;

  void OnApply(Enemy* _e) override;
};

}  // namespace game
