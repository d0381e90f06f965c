/*
 * Keeps a list of enemies from trigger contacts and runs a routine that attacks from it during a
 * stage. The piece must be recorded and on a play tile before StartStage, or no loop starts.
 * StartStage fixes the damage and binds the step tree before the loop, so the first attack finds
 * both ready. Contacts keep changing the list while the loop waits, so the target is chosen afresh
 * for each attack.
 */
#include "game/combat/piece_attack_manager.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/board/tile.h"
#include "game/combat/apply.h"
#include "game/effects/effect_sound.h"
#include "game/enemies/enemy.h"
#include "game/pieces/piece.h"

namespace game {

namespace {
// More than the enemy pool holds, so that contacts never grow the list during play.
constexpr std::size_t kListCapacity = 64;

Enemy* EnemyOf(const engine::Collider2D* other) {
  if (!other || other->gameObject()->Tag() != "Enemy") return nullptr;
  return other->gameObject()->GetComponent<Enemy>();
}
}  // namespace

void PieceAttackManager::Awake() {
  _enemyList.reserve(kListCapacity);
}

void PieceAttackManager::SetPieceAttackManager(Piece* p) {
  _piece = p;
  _effectSound = gameObject()->GetComponentInChildren<EffectSound>();
}

void PieceAttackManager::StartStage() {
  // A damage of 10 with a synergy of 1.5 gives 15; a later change of either counts from the next
  // start.
  _applyDamage = _damage * _synergy;
  if (_apply) _apply->SetApply(this);
  // A second start without a finish would run two loops at once.
  StopRoutine(_attackCor);
  if (_piece && _piece->_curTile && _piece->_curTile->_tileType == TileType::Play)
    _attackCor = StartRoutine(ProcessApply());
}

void PieceAttackManager::FinishStage() {
  StopAllRoutines();
}

Enemy* PieceAttackManager::GetEnemy() {
  // An enemy put back in the pool is inactive but can still be listed, so it is dropped before
  // choosing. The removal keeps the order of entry, on which FIFO and LIFO depend.
  _enemyList.erase(std::remove_if(_enemyList.begin(), _enemyList.end(),
                                  [](const Enemy* e) { return !e->gameObject()->ActiveInHierarchy(); }),
                   _enemyList.end());
  if (_enemyList.empty()) return nullptr;
  switch (_finderType) {
    case FinderType::FIFO:
      return _enemyList.front();
    case FinderType::LIFO:
      return _enemyList.back();
    case FinderType::NONE:
      break;
  }
  return nullptr;
}

void PieceAttackManager::ShowRange(bool _show) {
  if (_rangeView) _rangeView->SetActive(_show);
}

void PieceAttackManager::OnTriggerEnter2D(engine::Collider2D* other) {
  if (Enemy* e = EnemyOf(other)) _enemyList.push_back(e);
}

void PieceAttackManager::OnTriggerExit2D(engine::Collider2D* other) {
  Enemy* e = EnemyOf(other);
  if (!e) return;
  // The enemy may already be gone from the list, dropped by GetEnemy.
  if (const auto it = std::find(_enemyList.begin(), _enemyList.end(), e); it != _enemyList.end())
    _enemyList.erase(it);
}

engine::Routine PieceAttackManager::ProcessApply() {
  co_await engine::NextFrame();
  for (;;) {
    if (_enemyList.empty()) {
      co_await engine::NextFrame();
      continue;
    }
    co_await engine::NextFrame();
    Enemy* target = GetEnemy();
    // No attack means no attack pause. The frame awaited above keeps this retry from spinning,
    // even when the finder type is NONE and enemies stay in range.
    if (!target) continue;
    if (_apply) _apply->OnApply(target);
    if (_effectSound) _effectSound->Excute();
    co_await engine::WaitSeconds(_attackSpeed);
  }
}

}  // namespace game
