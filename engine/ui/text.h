#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// A text label drawn in its object's UIRect.
class Text final : public Component {
 public:
  [[nodiscard]] Drawn DrawnAs() const override { return Drawn::Widget; }
  std::string text;
  // The strings table's key the game fills `text` from (empty: the code writes it, or nothing).
  std::string key;
  int fontSize = 48;
  Vec3 color{1.0f, 1.0f, 1.0f};  // rgb, 0..1
  float alpha = 1.0f;            // 0 transparent .. 1 opaque
  // Above the 100 % text size, drawn at the largest size from the scaled one down to fontSize at
  // which it stays in its box: for labels in slots that cannot grow (a count under an icon).
  bool fit = false;
};

}  // namespace engine
