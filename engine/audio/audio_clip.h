#pragma once

#include <string>

namespace engine {

// A sound known by name, with its length in seconds at pitch 1.
struct AudioClip {
  std::string name;
  float length = 0.0f;
};

}  // namespace engine
