#pragma once

#include "game/combat/apply.h"
#include "game/combat/enemy_search.h"

namespace game {

// Hits every enemy within `_range` of the bound piece, wherever the step sits (also in a
// projectile's tree) and whatever enemy it is called with.
class ApplyRange : public Apply {
 public:
  // Applied to each enemy found (checked when the scene loads).
  Apply* _apply = nullptr;
  float _range = 1.0f;

  void SetApply(PieceAttackManager* _pAtkMgr) override;
  void OnApply() override;
  void OnApply(Enemy* _e) override;
  void Restore() override;

 private:
  EnemySearch _search;
};

}  // namespace game
