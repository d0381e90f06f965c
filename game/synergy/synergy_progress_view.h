#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/fwd.h"

namespace game {

class SynergyManager;

// Beside each synergy marker while its set is incomplete: how far the board is ("Red 3/4"),
// counting play tiles only, as the synergy does.
class SynergyProgressView : public engine::Component {
 public:
  static thread_local SynergyProgressView* _instance;

  // In marker order: Red ... Grey, Spade ... Clover.
  std::vector<engine::Text*> _labels;

  void Awake() override;
  // Called after every evaluation and reset of the synergies.
  void Refresh(const SynergyManager& synergies, bool inRun);
};

}  // namespace game
