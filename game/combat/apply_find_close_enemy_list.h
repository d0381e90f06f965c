#pragma once

#include <cstdint>
#include <vector>

#include "game/combat/apply.h"
#include "game/combat/enemy_search.h"

namespace game {

class EffectLine;

// A chain: the first target, then up to `_maxCount` - 1 further living enemies within `_range` of
// that first target, each the nearest to the one chained before it; a line through them, and the
// step applied to each, first target first.
class ApplyFindCloseEnemyList : public Apply {
 public:
  using Apply::OnApply;

  std::int32_t _maxCount = 1;
  float _range = 1.0f;
  // The chain of the latest call, which the line reads while it shows. Never replaced.
  std::vector<Enemy*> _closeEnemyList;
  // Applied to each chained enemy (checked when the scene loads).
  Apply* _apply = nullptr;
  // The line through the chain (checked when the scene loads).
  EffectLine* _effectLine = nullptr;

  void Awake() override;
  void SetApply(PieceAttackManager* _pAtkMgr) override;
  void OnApply(Enemy* _e) override;
  void Restore() override;
  // Draws the line and applies the step to the chain.
  void NextApply();

 private:
  EnemySearch _search;
};

}  // namespace game
