#pragma once

#include "engine/scene/fwd.h"
#include "game/combat/apply.h"
#include "game/combat/enemy_search.h"

namespace game {

// A jump: the living enemy nearest to the step's own position within `_range`, skipping the enemy
// the step was called with, gets the step `_apply`.
class ApplyFindNextTarget : public Apply {
 public:
  // Applied to the enemy found (checked when the scene loads).
  Apply* _apply = nullptr;
  float _range = 1.0f;
  // The step's own object: the centre of the search.
  engine::GameObject* _tr = nullptr;
  // The enemy skipped by the current search; none for a search without a target.
  Enemy* _hittedEnemy = nullptr;

  void Awake() override;
  void SetApply(PieceAttackManager* _pAtkMgr) override;
  void OnApply() override;
  void OnApply(Enemy* _e) override;
  void Restore() override;

 private:
  void Jump();

  EnemySearch _search;
};

}  // namespace game
