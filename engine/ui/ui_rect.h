#pragma once

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// The screen area of a widget, in pixels of the reference portrait screen, origin bottom-left.
// A panel is an object with a UIRect, shown and hidden with GameObject::SetActive.
class UIRect final : public Component {
 public:
  [[nodiscard]] Vec3 Center() const { return {x, y, 0.0f}; }
  // Edges count as inside.
  [[nodiscard]] bool Contains(Vec3 screen) const;

  float x = 0.0f;  // centre
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // Whether presses can land on this widget; a false one lets them through to what lies below.
  bool raycastTarget = true;
};

}  // namespace engine
