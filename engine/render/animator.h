#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

// Sprite animations started by a named trigger. Only the timing is kept here; a drawer reads
// which trigger fired last and when, and shows the animation for _clipLength seconds.
class Animator : public Component {
 public:
  float _clipLength = 0.0f;  // seconds of game time an animation runs
  std::string lastTrigger;
  int triggerCount = 0;
  double triggerTime = 0.0;  // game time of the last trigger

  void SetTrigger(std::string_view name);
  // Whether the last triggered animation is still running, in scaled game time.
  [[nodiscard]] bool IsAnimating() const;
};

}  // namespace engine
