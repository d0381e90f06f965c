#pragma once

namespace game {

// Makes the tiles and TileManager known to the scene file. Calling it again does nothing.
void RegisterBoardTypes();

}  // namespace game
