/*
 * Tints the tiles that would accept the held piece and gives them their own colours back
 * afterwards. Start records the tiles' sprites and colours once, then a routine polls the hold
 * each frame and calls Light only when the hold or the held piece has changed.
 */
#include "game/pieces/drop_hint_view.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/board/tile.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_upgrade_manager.h"

namespace game {

void DropHintView::Start() {
  if (const PieceManager* m = PieceManager::_instance) {
    for (const Tile* t : m->_tiles) {
      auto* sprite = t ? t->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
      // A null is stored too, so that index i names the same tile in both lists and in the
      // manager's.
      _sprites.push_back(sprite);
      _colors.push_back(sprite ? sprite->color : engine::Vec3{1.0f, 1.0f, 1.0f});
    }
  }
  StartRoutine(ProcessHints());
}

bool DropHintView::MayDropOn(const Tile* tile) {
  const PieceManager* m = PieceManager::_instance;
  const Piece* held = m ? m->_curPiece : nullptr;
  if (!held || !m->_isHolding || tile == held->_curTile) return false;
  const Piece* other = tile->PieceOnTile();
  if (!other) return true;
  // A drop on an equal piece merges as the drag's own check does: a third equal piece in play and
  // room in the pool for the merged one.
  return other->_pieceIdx == held->_pieceIdx && PieceUpgradeManager::_instance &&
         PieceUpgradeManager::ThirdPiece(other, held, m->_curPieceList) &&
         PieceUpgradeManager::_instance->CanPlaceMerged(other);
}

void DropHintView::Light(bool holding) {
  const PieceManager* m = PieceManager::_instance;
  for (std::size_t i = 0; i < _sprites.size(); ++i) {
    if (!_sprites[i]) continue;
    // A non-null sprite implies a non-null tile, which MayDropOn needs. The manager is read only
    // while holding, and ProcessHints reports a hold only when there is one.
    _sprites[i]->color = holding && MayDropOn(m->_tiles[i]) ? _litColor : _colors[i];
  }
  _lit = holding;
}

engine::Routine DropHintView::ProcessHints() {
  while (true) {
    const PieceManager* m = PieceManager::_instance;
    const bool holding = m && m->_isHolding && m->_curPiece;
    const void* piece = holding ? m->_curPiece : nullptr;
    if (holding != _lit || piece != _litFor) {
      Light(holding);
      _litFor = piece;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
