#include "game/enemies/enemy_move_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/vec3.h"
#include "game/data/data_number.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_manager.h"

namespace game {

namespace {
// A waypoint counts as reached within 0.1 units.
constexpr double kReachedSqr = 0.01;
}  // namespace

void EnemyMoveManager::SetEnemyManager(Enemy* _e) {
  _enemy = _e;
}

void EnemyMoveManager::Spawn() {
  _curTargetPointIdx = 0;
  _multiSpeed = 1.0f;
  _curSlowDuration = 0.0f;
  _slowCor = {};
  _curSpeed = DataFloat(_enemy->_enemyData->Speed);
  StopAllRoutines();
  StartRoutine(ProcessMoving());
}

void EnemyMoveManager::Slow(float _sValue, float _d) {
  if (!_enemy->_tr->ActiveInHierarchy()) return;
  // A slow never cuts a longer one short; a tie goes to the newer one.
  if (_curSlowDuration > _d) return;
  if (_slowCor.IsSet()) StopRoutine(_slowCor);
  _multiSpeed = _sValue;
  _curSlowDuration = _d;
  _slowCor = StartRoutine(ProcessSlow());
}

engine::Routine EnemyMoveManager::ProcessMoving() {
  // Nothing moves in the frame of the spawn, so a waypoint index set right after it (a split) counts.
  co_await engine::NextFrame();
  const engine::Clock& clock = GetScene().GetClock();
  for (;;) {
    const std::vector<engine::GameObject*>& points = EnemyManager::_instance->_pointsTr;
    const auto pointCount = static_cast<int>(points.size());
    if (_curTargetPointIdx < 0 || _curTargetPointIdx >= pointCount) {
      // No waypoint left to walk to: the path is over.
      _enemy->Arrived();
      co_return;
    }
    const engine::Vec3 target = points[_curTargetPointIdx]->Position();
    const engine::Vec3 from = _enemy->_tr->Position();
    const float maxStep = clock.DeltaTime() * _curSpeed * _multiSpeed;
    const engine::Vec3 flat =
        engine::Vec3::MoveTowards({from.x, from.y, 0.0f}, {target.x, target.y, 0.0f}, maxStep);
    _enemy->_tr->SetPosition(flat);

    const double dx = static_cast<double>(target.x) - static_cast<double>(flat.x);
    const double dy = static_cast<double>(target.y) - static_cast<double>(flat.y);
    const double dz = static_cast<double>(target.z);
    if (dx * dx + dy * dy + dz * dz < kReachedSqr) {
      // At most one waypoint a frame; what is left of the step is not carried on.
      _curTargetPointIdx += 1;
      if (_curTargetPointIdx == pointCount) {
        _enemy->Arrived();
        co_return;
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Routine EnemyMoveManager::ProcessSlow() {
  const engine::Clock& clock = GetScene().GetClock();
  for (;;) {
    if (!(_curSlowDuration > 0.0f) || !_enemy->_healthMgr->_isLive) {
      _multiSpeed = 1.0f;
      co_return;
    }
    co_await engine::NextFrame();
    _curSlowDuration -= clock.DeltaTime();
  }
}

}  // namespace game
