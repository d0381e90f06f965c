#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// Owns every piece: the pool, the pieces in play and the drag between tiles. For now only the
// stage hooks the run calls exist.
class PieceManager : public engine::Behaviour {
 public:
  static PieceManager* _instance;

  void Awake() override;

  void PlayGame();
  void StartStage();
  void FinishStage();
  void FinishGame();
};

}  // namespace game
