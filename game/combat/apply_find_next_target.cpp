/*
 * Hands the nearest living enemy around the step's own object to a nested step. Both forms of
 * OnApply set the enemy to skip and then share one search, so a call without a target also clears
 * the skip left by an earlier call. Awake must have cached the object first, because the search is
 * centred on it.
 */
#include "game/combat/apply_find_next_target.h"

#include <limits>

#include "engine/scene/game_object.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"

namespace game {

void ApplyFindNextTarget::Awake() {
  _tr = gameObject();
}

void ApplyFindNextTarget::SetApply(PieceAttackManager* _pAtkMgr) {
  Apply::SetApply(_pAtkMgr);
  if (_apply) _apply->SetApply(_pAtkMgr);
}

void ApplyFindNextTarget::OnApply() {
  _hittedEnemy = nullptr;
  Jump();
}

void ApplyFindNextTarget::OnApply(Enemy* _e) {
  _hittedEnemy = _e;
  Jump();
}

void ApplyFindNextTarget::Restore() {
  if (_apply) _apply->Restore();
}

void ApplyFindNextTarget::Jump() {
  const engine::Vec3 centre = _tr->Position();
  const std::size_t n = _search.Find(GetScene(), centre, _range);
  Enemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < n; ++i) {
    Enemy* c = _search.At(i);
    if (c == _hittedEnemy || !c->_healthMgr || !c->_healthMgr->_isLive) continue;
    const float d = (c->_tr->Position() - centre).SqrMagnitude();
    // Squared distances order like real ones (3 and 4 give 9 and 16), and the strict comparison
    // keeps the first found of two equals.
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  if (best) _apply->OnApply(best);
}

}  // namespace game
