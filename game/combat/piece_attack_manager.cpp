#include "game/combat/piece_attack_manager.h"

namespace game {

void PieceAttackManager::SetPieceAttackManager(Piece* p) {
  _piece = p;
}

void PieceAttackManager::StartStage() {
}

void PieceAttackManager::FinishStage() {
  StopAllRoutines();
}

}  // namespace game
