#pragma once

#include <cstdint>

namespace game {

// The gold a sale pays for a piece of `level`; nothing for a level outside 1 to 3. The sale and
// every text that names the price read it here.
constexpr int SellPrice(std::int32_t level) {
  switch (level) {
    case 1:
      return 3;
    case 2:
      return 5;
    case 3:
      return 7;
    default:
      return 0;
  }
}

}  // namespace game
