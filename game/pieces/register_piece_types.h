#pragma once

namespace game {

// Registers the piece, the piece pool, the shop, the upgrade tickets and the selling area.
void RegisterPieceTypes();

}  // namespace game
