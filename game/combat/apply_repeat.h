#pragma once

#include <cstdint>

#include "game/combat/apply.h"
#include "game/combat/enemy_life.h"

namespace game {

// Applies its step to one enemy `_repeatCount` times, `_repeatGapSec` seconds of game time apart,
// the first time within the call. It stops early once that enemy has left play. Every call starts
// one more routine; they belong to this step, so the end of a stage does not stop them.
class ApplyRepeat : public Apply {
 public:
  using Apply::OnApply;

  std::int32_t _repeatCount = 1;
  float _repeatGapSec = 1.0f;
  // The repeated step (checked when the scene loads).
  Apply* _apply = nullptr;

  void SetApply(PieceAttackManager* _pAtkMgr) override;
  void OnApply(Enemy* _e) override;
  // Does not pass on: the repeated step is not restored.

 private:
  engine::Routine ProcessRepeat(EnemyLife _e);
};

}  // namespace game
