#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class Piece;

// The attack loop of one piece. For now it holds what placing a piece and the synergies touch:
// the owning piece and the damage multiplier.
class PieceAttackManager : public engine::Behaviour {
 public:
  Piece* _piece = nullptr;
  // Damage multiplier written by the synergy check.
  float _synergy = 1.0f;

  // Records the piece each time it is placed on a tile.
  void SetPieceAttackManager(Piece* p);
  void StartStage();
  void FinishStage();
};

}  // namespace game
