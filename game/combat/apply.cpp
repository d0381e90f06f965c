/*
 * Supplies empty defaults, so a derived step overrides just the calls it reacts to.
 */
#include "game/combat/apply.h"

namespace game {

void Apply::SetApply(PieceAttackManager* _pAtkMgr) {
  _pieceAtkMgr = _pAtkMgr;
}

void Apply::OnApply() {
}

void Apply::OnApply(Enemy* /*_e*/) {
}

void Apply::Restore() {
}

}  // namespace game
