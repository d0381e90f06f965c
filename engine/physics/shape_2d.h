#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A collider's shape in world space. Axis-aligned: the game never rotates colliders.
struct Shape2D {
  enum class Kind : std::uint8_t { Circle, Box };

  float x = 0.0f;  // centre
  float y = 0.0f;
  // Half extents of the bounding box; a circle's radius in both.
  float halfX = 0.0f;
  float halfY = 0.0f;
  Kind kind = Kind::Circle;

  [[nodiscard]] float Radius() const { return halfX; }

  // Touching counts as overlapping throughout.
  [[nodiscard]] bool Contains(float px, float py) const {
    const float dx = px - x;
    const float dy = py - y;
    if (kind == Kind::Circle) return dx * dx + dy * dy <= halfX * halfX;
    return std::fabs(dx) <= halfX && std::fabs(dy) <= halfY;
  }

  [[nodiscard]] bool OverlapsCircle(float cx, float cy, float r) const {
    if (kind == Kind::Circle) {
      const float dx = cx - x;
      const float dy = cy - y;
      const float sum = r + halfX;
      return dx * dx + dy * dy <= sum * sum;
    }
    // Distance from the circle's centre to the nearest point of the box.
    const float dx = std::fmax(std::fabs(cx - x) - halfX, 0.0f);
    const float dy = std::fmax(std::fabs(cy - y) - halfY, 0.0f);
    return dx * dx + dy * dy <= r * r;
  }

  [[nodiscard]] bool Overlaps(const Shape2D& o) const {
    if (o.kind == Kind::Circle) return OverlapsCircle(o.x, o.y, o.halfX);
    if (kind == Kind::Circle) return o.OverlapsCircle(x, y, halfX);
    return std::fabs(o.x - x) <= halfX + o.halfX && std::fabs(o.y - y) <= halfY + o.halfY;
  }
};

}  // namespace engine
