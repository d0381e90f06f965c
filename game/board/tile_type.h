#pragma once

#include <cstdint>

namespace game {

// The kind of a board cell: pieces on Play tiles fight, Wait tiles form the bench.
enum class TileType : std::int32_t { Play = 0, Wait = 1 };

}  // namespace game
