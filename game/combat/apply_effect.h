#pragma once

#include <string>

#include "engine/scene/fwd.h"
#include "game/combat/apply.h"

namespace game {

// Shows the catalogue effect `_effectName` at `_targetTr`, or, when that is none, at the enemy it is
// applied to. Without a target and without an enemy it shows nothing.
class ApplyEffect : public Apply {
 public:
  std::string _effectName;
  // Where the effect shows; may be none.
  engine::GameObject* _targetTr = nullptr;

  void OnApply() override;
  void OnApply(Enemy* _e) override;
};

}  // namespace game
