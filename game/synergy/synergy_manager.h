#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// Same-shape and same-color sets on the board. For now only the reset the run calls exists.
class SynergyManager : public engine::Behaviour {
 public:
  static SynergyManager* _instance;

  void Awake() override;

  void ResetSynergyData();
};

}  // namespace game
