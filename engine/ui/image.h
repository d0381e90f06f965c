#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// A sprite drawn over its object's UIRect, tinted by `color`.
class Image final : public Component {
 public:
  [[nodiscard]] Drawn DrawnAs() const override { return Drawn::Widget; }
  std::string sprite;  // resource name, "UI/Speed1"; empty draws a plain rectangle of `color`
  Vec3 color{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  // Sprite pixels at each edge drawn unstretched (as that many reference pixels), the middle
  // stretched: rounded corners stay round on any size of plate. 0 stretches the whole sprite.
  float slice = 0.0f;  // 0 transparent .. 1 opaque; a dimming cover is a plain rectangle below 1
};

}  // namespace engine
