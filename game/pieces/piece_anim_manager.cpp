/*
 * Builds a sprite path from a piece's level and kind and hands it to the renderer that Awake
 * found.
 */
#include "game/pieces/piece_anim_manager.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/pieces/piece.h"

namespace game {

namespace {
constexpr std::size_t kPieceSpritePathCapacity = 64;

const char* LevelFolder(int level) {
  switch (level) {
    case 1:
      return "Piece/Level1/";
    case 2:
      return "Piece/Level2/";
    case 3:
      return "Piece/Level3/";
    default:
      return nullptr;
  }
}
}  // namespace

void PieceAnimManager::Awake() {
  _spriteRdr = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  // The folder takes 13 characters, so kinds of up to 51 fit the reserved room.
  _spritePath.reserve(kPieceSpritePathCapacity);
}

void PieceAnimManager::PieceAnimMgr(Piece* _p) {
  _piece = _p;
  GetScene().GetLog().Write("현재 피스 데이터 인덱스 :  " + _p->_pieceIdx);
  const char* folder = LevelFolder(_p->_level);
  // A level outside 1 to 3 keeps the current sprite.
  if (!folder || !_spriteRdr) return;
  _spritePath.assign(folder);
  _spritePath.append(_p->_pieceIdx);
  _spriteRdr->SetSprite(_spritePath);
}

}  // namespace game
