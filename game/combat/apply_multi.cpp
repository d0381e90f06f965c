/*
 * Fans each operation out to the child steps in order; a child's call returns before the next
 * child's begins.
 */
#include "game/combat/apply_multi.h"

namespace game {

void ApplyMulti::SetApply(PieceAttackManager* _pAtkMgr) {
  Apply::SetApply(_pAtkMgr);
  for (Apply* a : _applys) a->SetApply(_pAtkMgr);
}

void ApplyMulti::OnApply() {
  for (Apply* a : _applys) a->OnApply();
}

void ApplyMulti::OnApply(Enemy* _e) {
  for (Apply* a : _applys) a->OnApply(_e);
}

void ApplyMulti::Restore() {
  for (Apply* a : _applys) a->Restore();
}

}  // namespace game
