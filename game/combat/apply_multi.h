#pragma once

#include <vector>

#include "game/combat/apply.h"

namespace game {

// Runs several steps on the same call, one after another in array order.
class ApplyMulti : public Apply {
 public:
  // Every element is set (checked when the scene loads).
  std::vector<Apply*> _applys;

  void SetApply(PieceAttackManager* _pAtkMgr) override;
  void OnApply() override;
  void OnApply(Enemy* _e) override;
  void Restore() override;
};

}  // namespace game
