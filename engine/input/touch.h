#pragma once

#include "engine/scene/vec3.h"

namespace engine {

// Where a finger is in its life. A touch is Began in its first frame, Moved or Stationary while
// held, and Ended or Canceled in its last frame; it is gone the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec3 position;  // screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
