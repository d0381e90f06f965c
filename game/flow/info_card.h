#pragma once

#include <string>
#include <vector>

namespace game {

// What a long press tells about the thing under the finger: a title and a few short lines.
struct InfoCard {
  std::string title;
  std::vector<std::string> lines;
};

}  // namespace game
