/*
 * Hits one enemy repeatedly from a routine that holds it as an EnemyLife, so reuse of the pooled
 * object ends the repeats.
 */
#include "game/combat/apply_repeat.h"

namespace game {

void ApplyRepeat::SetApply(PieceAttackManager* _pAtkMgr) {
  Apply::SetApply(_pAtkMgr);
  if (_apply) _apply->SetApply(_pAtkMgr);
}

void ApplyRepeat::OnApply(Enemy* _e) {
  if (!_e || !_e->gameObject()->ActiveInHierarchy()) return;
  StartRoutine(ProcessRepeat(EnemyLife(_e)));
}

engine::Routine ApplyRepeat::ProcessRepeat(EnemyLife _e) {
  // A count of 3 and a gap of 0.5 hit at 0, 0.5 and 1 second.
  for (std::int32_t count = 0; count < _repeatCount && _e.InPlay(); ++count) {
    _apply->OnApply(_e.Get());
    co_await engine::WaitSeconds(_repeatGapSec);
  }
}

}  // namespace game
