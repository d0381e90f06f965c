/*
 * Marks the cell as a free bench cell, whatever type the scene gave it.
 */
#include "game/board/wait_tile.h"

namespace game {

void WaitTile::SetTile() {
  _tileType = TileType::Wait;
  _takenTile = false;
}

}  // namespace game
