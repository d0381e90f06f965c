#include "game/combat/apply_range.h"

#include "engine/scene/game_object.h"
#include "game/combat/piece_attack_manager.h"
#include "game/pieces/piece.h"

namespace game {

void ApplyRange::SetApply(PieceAttackManager* _pAtkMgr) {
  Apply::SetApply(_pAtkMgr);
  if (_apply) _apply->SetApply(_pAtkMgr);
}

void ApplyRange::OnApply() {
  // Unbound (an enemy's tree), there is no piece to centre on.
  if (!_pieceAtkMgr || !_pieceAtkMgr->_piece) return;
  const std::size_t n = _search.Find(GetScene(), _pieceAtkMgr->_piece->_tr->Position(), _range);
  for (std::size_t i = 0; i < n; ++i) _apply->OnApply(_search.At(i));
}

void ApplyRange::OnApply(Enemy* /*_e*/) {
  OnApply();
}

void ApplyRange::Restore() {
  if (_apply) _apply->Restore();
}

}  // namespace game
