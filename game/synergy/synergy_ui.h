#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

// A marker of the screen, shown while its synergy is on. The label is scene data only.
class SynergyUI : public engine::Component {
 public:
  std::string SynergyName;
};

}  // namespace game
