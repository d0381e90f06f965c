#include "game/pieces/register_piece_types.h"

#include "engine/scene/type_registry.h"
#include "game/combat/apply.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_action.h"
#include "game/pieces/piece_anim_manager.h"

namespace game {

void RegisterPieceTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Add<Piece>("Piece").Field("_pieceIdx", &Piece::_pieceIdx).Field("_level", &Piece::_level);
  r.Add<PieceAnimManager>("PieceAnimManager");
  r.Add<PieceAction>("PieceAction").Field("_apply", &PieceAction::_apply).Method("Act", &PieceAction::Act);
}

}  // namespace game
