#pragma once

#include "engine/scene/vec3.h"

namespace engine {

// The pointer id of the mouse's primary button; touches use their finger id.
inline constexpr int kMousePointerId = -1;

// A pointer event of a UI widget: where the pointer is, in screen pixels, and which pointer it is.
struct PointerEvent {
  Vec3 position;
  int pointerId = kMousePointerId;
};

}  // namespace engine
