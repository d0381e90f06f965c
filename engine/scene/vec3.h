#pragma once

#include <cmath>

namespace engine {

// Positions and scales. The game is 2D; z only orders objects towards the camera.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0.0f) : x(ax), y(ay), z(az) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;

  [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] float Magnitude() const { return std::sqrt(SqrMagnitude()); }

  // Moves `current` straight towards `target` by at most `maxDelta`; lands exactly on it when closer.
  [[nodiscard]] static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float sq = d.SqrMagnitude();
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sq);
    return current + d * (maxDelta / dist);
  }
};

}  // namespace engine
