#pragma once

#include <cstdint>
#include <string>

namespace game {

// How many pieces of one kind are in play, as the last upgrade check counted them.
struct PieceCount {
  PieceCount(std::string _p, std::int32_t _c) : PieceIdx(std::move(_p)), Count(_c) {}

  std::string PieceIdx;
  std::int32_t Count = 0;
};

}  // namespace game
