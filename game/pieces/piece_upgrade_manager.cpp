#include "game/pieces/piece_upgrade_manager.h"

namespace game {

PieceUpgradeManager* PieceUpgradeManager::_instance = nullptr;

void PieceUpgradeManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

// The merge subsystem fills this in.
void PieceUpgradeManager::PlayGame() {
}

}  // namespace game
