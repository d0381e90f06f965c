#include "engine/render/line_renderer.h"

namespace engine {

namespace {
// Enough for a chain of targets without growing during play.
constexpr std::size_t kReservedPoints = 32;
}  // namespace

LineRenderer::LineRenderer() {
  positions.reserve(kReservedPoints);
}

void LineRenderer::SetPositionCount(int count) {
  positions.resize(count < 0 ? 0u : static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= PositionCount()) return;
  positions[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
