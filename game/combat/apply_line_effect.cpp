/*
 * Forwards a restore to the line, unguarded because loading requires it.
 */
#include "game/combat/apply_line_effect.h"

#include "game/effects/effect_line.h"

namespace game {

void ApplyLineEffect::Restore() {
  _effectLine->Restore();
}

}  // namespace game
