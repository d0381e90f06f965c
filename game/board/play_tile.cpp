/*
 * Marks the cell free for a new run, leaving _curPiece for PieceOnTile to ignore.
 */
#include "game/board/play_tile.h"

namespace game {

void PlayTile::SetTile() {
  _tileType = TileType::Play;
  _takenTile = false;
}

}  // namespace game
