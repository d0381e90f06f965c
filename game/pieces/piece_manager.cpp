#include "game/pieces/piece_manager.h"

namespace game {

PieceManager* PieceManager::_instance = nullptr;

void PieceManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

// The piece subsystem fills in the hooks below.
void PieceManager::PlayGame() {
}
void PieceManager::StartStage() {
}
void PieceManager::FinishStage() {
}
void PieceManager::FinishGame() {
}

}  // namespace game
