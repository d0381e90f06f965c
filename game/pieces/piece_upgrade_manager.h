#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// Merging three equal pieces and the auto-upgrade tickets. A Behaviour, so the run can stop its
// routines when it ends. For now only the run's hook exists.
class PieceUpgradeManager : public engine::Behaviour {
 public:
  static PieceUpgradeManager* _instance;

  void Awake() override;

  void PlayGame();
};

}  // namespace game
