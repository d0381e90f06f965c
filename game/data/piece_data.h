#pragma once

#include <cstdint>
#include <string>

namespace game {

// One piece kind, read from the "PieceData" table. Fields carry the table's member names.
struct PieceData {
  std::string PieceIdx;    // key of the kind, also its sprite name in "Piece/Level1/" to "Piece/Level3/"
  std::string NextPiece;   // the kind that three pieces of this kind merge into
  std::int32_t Level = 0;  // 1 to 3
  std::string Shape;       // "Spade", "Diamond", "Heart" or "Clover"
  std::string Color;       // "Red", "Yellow", "Blue", "Purple", "Green" or "Grey"
};

}  // namespace game
