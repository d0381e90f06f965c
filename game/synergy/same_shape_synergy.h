#pragma once

#include <cstdint>
#include <string>

namespace game {

// One color of a shape's set: whether a piece of it stands on a play tile, and that piece's level.
struct SameShapeElement {
  std::int32_t _pieceLevel = 0;
  bool _color = false;
};

// The tally of one shape over the six colors.
struct SameShapeSynergy {
  std::string Shape;
  SameShapeElement Red, Yellow, Blue, Purple, Green, Grey;
};

}  // namespace game
