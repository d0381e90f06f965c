#pragma once

#include <cstdint>
#include <string>

namespace game {

// One item the shop can offer, read from the "PickerItemData" table.
struct PickerItemData {
  std::string PieceIdx;   // the piece kind offered
  std::int32_t Gold = 0;  // its price
};

}  // namespace game
