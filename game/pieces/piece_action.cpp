/*
 * Forwards both calls to `_apply`, which must be set before either.
 */
#include "game/pieces/piece_action.h"

#include "game/combat/apply.h"

namespace game {

void PieceAction::Act() {
  _apply->OnApply();
}

void PieceAction::Act(Enemy* _e) {
  _apply->OnApply(_e);
}

}  // namespace game
