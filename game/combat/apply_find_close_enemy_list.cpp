#include "game/combat/apply_find_close_enemy_list.h"

#include <algorithm>
#include <limits>

#include "engine/scene/game_object.h"
#include "game/effects/effect_line.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"

namespace game {

namespace {
constexpr std::size_t kReservedChain = 16;
}  // namespace

void ApplyFindCloseEnemyList::Awake() {
  _closeEnemyList.reserve(kReservedChain);
}

void ApplyFindCloseEnemyList::SetApply(PieceAttackManager* _pAtkMgr) {
  Apply::SetApply(_pAtkMgr);
  if (_apply) _apply->SetApply(_pAtkMgr);
}

void ApplyFindCloseEnemyList::OnApply(Enemy* _e) {
  _closeEnemyList.clear();
  _closeEnemyList.push_back(_e);
  // Every pass searches around the first target, and measures from the enemy chained last.
  const engine::Vec3 centre = _e->_tr->Position();
  for (std::int32_t pass = 1; pass < _maxCount; ++pass) {
    const std::size_t n = _search.Find(GetScene(), centre, _range);
    const engine::Vec3 from = _closeEnemyList.back()->_tr->Position();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
      Enemy* c = _search.At(i);
      if (!c->_healthMgr || !c->_healthMgr->_isLive) continue;
      if (std::find(_closeEnemyList.begin(), _closeEnemyList.end(), c) != _closeEnemyList.end()) continue;
      const float d = (c->_tr->Position() - from).SqrMagnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
    if (!best) break;
    _closeEnemyList.push_back(best);
  }
  NextApply();
}

void ApplyFindCloseEnemyList::NextApply() {
  _effectLine->Excute(_closeEnemyList);
  // By index: a hit may kill, and a death runs other steps, but nothing changes this list meanwhile.
  for (std::size_t i = 0; i < _closeEnemyList.size(); ++i) _apply->OnApply(_closeEnemyList[i]);
}

void ApplyFindCloseEnemyList::Restore() {
  if (_apply) _apply->Restore();
}

}  // namespace game
