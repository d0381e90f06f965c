#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// A sprite drawn over its object's UIRect, tinted by `color`.
class Image : public Component {
 public:
  std::string sprite;  // resource name, "UI/Speed1"; empty draws a plain rectangle of `color`
  Vec3 color{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
