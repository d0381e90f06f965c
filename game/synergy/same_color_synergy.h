#pragma once

#include <cstdint>
#include <string>

namespace game {

// One shape of a color's set: whether a piece of it stands on a play tile, and that piece's level.
struct SameColorElement {
  std::int32_t _pieceLevel = 0;
  bool _Shape = false;
};

// The tally of one color over the four shapes.
struct SameColorSynergy {
  std::string Color;
  SameColorElement Spade, Diamond, Heart, Clover;
};

}  // namespace game
