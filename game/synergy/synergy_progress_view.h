#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

class SynergyManager;

// In each synergy marker's place while its set is incomplete: the set's icon and how far the
// board is ("3/4"), counting play tiles only, as the synergy does.
class SynergyProgressView : public engine::Component {
 public:
  static thread_local SynergyProgressView* _instance;

  // In marker order: Red ... Grey, Spade ... Clover. Each entry is shown while its set is
  // incomplete; its label holds the count.
  std::vector<engine::GameObject*> _entries;
  std::vector<engine::Text*> _labels;

  void Awake() override;
  // Called after every evaluation and reset of the synergies.
  void Refresh(const SynergyManager& synergies, bool inRun);
};

}  // namespace game
