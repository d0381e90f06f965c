#pragma once

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/shape_2d.h"
#include "engine/scene/vec3.h"

namespace engine {

// The world shape of a collider whose object stands at `p` with lossy scale `s`. Inline because the
// collision step computes it for every active collider.
inline Shape2D ColliderShapeAt(const Collider2D& c, Vec3 p, Vec3 s) {
  const float x = p.x + c.offset.x * s.x;
  const float y = p.y + c.offset.y * s.y;
  if (c.Kind() == Shape2D::Kind::Circle) {
    const float r = static_cast<const CircleCollider2D&>(c).radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {x, y, r, r, Shape2D::Kind::Circle};
  }
  const Vec3 size = static_cast<const BoxCollider2D&>(c).size;
  return {x, y, 0.5f * std::fabs(size.x * s.x), 0.5f * std::fabs(size.y * s.y), Shape2D::Kind::Box};
}

}  // namespace engine
