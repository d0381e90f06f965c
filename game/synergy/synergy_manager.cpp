#include "game/synergy/synergy_manager.h"

namespace game {

SynergyManager* SynergyManager::_instance = nullptr;

void SynergyManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

// The synergy subsystem fills this in.
void SynergyManager::ResetSynergyData() {
}

}  // namespace game
