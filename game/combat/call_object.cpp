#include "game/combat/call_object.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/combat/apply.h"
#include "game/combat/piece_attack_manager.h"
#include "game/enemies/enemy.h"
#include "game/pieces/piece.h"

namespace game {

namespace {
// Squared distance below which a projectile has arrived (about 0.316 units).
constexpr float kArrivalSqrDistance = 0.1f;
}  // namespace

void CallObject::ShootCallObject(PieceAttackManager* _pAtkMgr, Enemy* _e) {
  _tr = gameObject();
  _tr->SetPosition(_pAtkMgr->_piece->_tr->Position());
  _targetEnemy = _e;
  _target = EnemyLife(_e);
  _lastSeen = _e->_tr->Position();
  _tr->SetActive(true);
  _apply->SetApply(_pAtkMgr);
  _flying = true;
  StartRoutine(ProcessApproaching());
}

engine::Routine CallObject::ProcessApproaching() {
  co_await engine::NextFrame();
  for (;;) {
    if (_target.InPlay()) _lastSeen = _targetEnemy->_tr->Position();
    const float step = _speed * GetScene().GetClock().DeltaTime();
    _tr->SetPosition(engine::Vec3::MoveTowards(_tr->Position(), _lastSeen, step));
    if ((_lastSeen - _tr->Position()).SqrMagnitude() < kArrivalSqrDistance) {
      _flying = false;
      // A late hit on an enemy that arrived or was cleared would count it out of the wave again;
      // the pool's next enemy in that object was never aimed at. Only a death is landed on.
      if (_target.InPlay() || _target.Died()) _apply->OnApply(_targetEnemy);
      co_await engine::WaitSeconds(_inactiveTimer);
      _apply->Restore();
      _tr->SetActive(false);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
