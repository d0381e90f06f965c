#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"

namespace game {

// Answers whether a release point lies in the selling area: the open square of one world unit
// each way around `_wasteTr`.
class SellPieceManager : public engine::Component {
 public:
  static thread_local SellPieceManager* _instance;

  engine::GameObject* _sellUIObj = nullptr;
  engine::GameObject* _wasteTr = nullptr;

  void Awake() override;
  [[nodiscard]] bool CheckSellPiece(engine::Vec3 _pos) const;
};

}  // namespace game
