#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// A line through a list of world points.
class LineRenderer : public Component {
 public:
  [[nodiscard]] Drawn DrawnAs() const override { return Drawn::Line; }
  LineRenderer();

  std::vector<Vec3> positions;  // the points; their number is the point count
  float width = 0.1f;
  Vec3 color{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  int sortingOrder = 0;

  [[nodiscard]] int PositionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; the storage is kept when the count shrinks, so a line
  // that grows back to an earlier size does not allocate. Below 0 counts as 0.
  void SetPositionCount(int count);
  // Indices outside [0, PositionCount()) are ignored (and read as the origin).
  void SetPosition(int index, Vec3 p);
  [[nodiscard]] Vec3 GetPosition(int index) const;
};

}  // namespace engine
