/*
 * Compares the point's distance from the centre with half the size on each axis.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

namespace engine {

bool UIRect::Contains(Vec3 screen) const {
  return std::fabs(screen.x - x) <= 0.5f * width && std::fabs(screen.y - y) <= 0.5f * height;
}

}  // namespace engine
