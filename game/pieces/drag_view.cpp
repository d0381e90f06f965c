/*
 * Keeps the held piece's drawing, the drop mark and the sell price in step with PieceManager's
 * hold. Follow reads that hold afresh on each call and compares it with the piece last drawn in
 * hand, so pick-up, release and a swap need no calls of their own.
 */
#include "game/pieces/drag_view.h"

#include <charconv>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/visibility.h"
#include "engine/ui/text.h"
#include "game/data/piece_data.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local DragView* DragView::_instance = nullptr;

void DragView::Awake() {
  engine::RegisterInstance(_instance, this);
  engine::Show(_dropMark, false);
  if (_sellPrice) _sellPrice->text.reserve(32);
}

engine::SpriteRenderer* DragView::SpriteOf(const Piece* piece) {
  return piece ? piece->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Puts `piece` back among the others as the board draws them.
void DragView::Let(Piece* piece) {
  if (engine::SpriteRenderer* sprite = SpriteOf(piece)) {
    sprite->overUi = false;
    sprite->drawOffset = {0.0f, 0.0f, 0.0f};
  }
}

void DragView::Follow() {
  const PieceManager* m = PieceManager::_instance;
  // A piece deactivated during the hold counts as not held, so the branch below restores its
  // sprite.
  Piece* held =
      m && m->_isHolding && m->_curPiece && m->_curPiece->gameObject()->ActiveSelf() ? m->_curPiece : nullptr;
  if (held != _shownFor) {
    // Pieces are pooled: a sprite left above the UI would still be there at its next use.
    if (_shownFor) Let(_shownFor);
    _shownFor = held;
  }
  const bool lifted = held && m->HeldByTouch();
  if (engine::SpriteRenderer* sprite = SpriteOf(held)) {
    sprite->overUi = true;
    sprite->drawOffset = {0.0f, lifted ? _lift : 0.0f, 0.0f};
  }
  engine::Show(_dropMark, lifted);
  if (lifted && _dropMark) {
    const engine::Vec3 at = held->gameObject()->Position();
    _dropMark->SetPosition({at.x, at.y, 0.0f});
  }
  const int level = held && held->_pieceData ? held->_pieceData->Level : -1;
  // The price is rewritten only when the level changes: going from level 1 to 2 turns 3 gold into
  // 5.
  if (held && _sellPrice && level != _priceFor) {
    // Short enough for the string's reserved room: no allocation while dragging.
    Strings::FormatInto(_sellPrice->text, "shop.sell_price", {{"gold", PieceManager::SellGold(level)}});
    _priceFor = level;
  }
}

}  // namespace game
