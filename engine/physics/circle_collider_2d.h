#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle; the radius grows with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape2D::Kind::Circle) {}

  float radius = 0.5f;
};

}  // namespace engine
