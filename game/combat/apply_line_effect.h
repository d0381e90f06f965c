#pragma once

#include "game/combat/apply.h"

namespace game {

class EffectLine;

// Restores a line effect when its tree is restored. A line has no restore of its own, so nothing
// visible changes.
class ApplyLineEffect : public Apply {
 public:
  // Checked when the scene loads.
  EffectLine* _effectLine = nullptr;

  void Restore() override;
};

}  // namespace game
