#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// An axis-aligned box; `size` is its width (x) and height (y) before the object's scale.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape2D::Kind::Box) {}

  Vec3 size{1.0f, 1.0f, 0.0f};
};

}  // namespace engine
