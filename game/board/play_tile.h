#pragma once

#include "game/board/tile.h"

namespace game {

// A cell of the board, where pieces fight.
class PlayTile : public Tile {
 public:
  void SetTile() override;
};

}  // namespace game
