#pragma once

namespace game {

// The order in which a piece picks its target from the enemies in its range.
enum class FinderType : int {
  FIFO = 0,  // the one that entered earliest
  LIFO = 1,  // the one that entered latest
  NONE = 2,  // none: the piece never attacks
};

}  // namespace game
