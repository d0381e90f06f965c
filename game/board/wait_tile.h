#pragma once

#include "game/board/tile.h"

namespace game {

// A cell of the bench, where bought pieces arrive.
class WaitTile : public Tile {
 public:
  void SetTile() override;
};

}  // namespace game
