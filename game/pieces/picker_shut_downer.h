#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// An area of the shop panel that closes the shop when pressed.
class PickerShutDowner : public engine::Behaviour {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
