#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class Enemy;

// Walks an enemy along the wave manager's waypoints in game time, one waypoint after the other, and
// carries its slowing.
class EnemyMoveManager : public engine::Behaviour {
 public:
  Enemy* _enemy = nullptr;
  // The kind's speed, units per second of game time.
  float _curSpeed = 0.0f;
  // 1 when not slowed, the slow's factor while slowed.
  float _multiSpeed = 1.0f;
  // Index into EnemyManager::_pointsTr of the waypoint walked to. The wave manager sets it for a
  // split enemy right after spawning it; the movement's one-frame start lets that take effect.
  int _curTargetPointIdx = 0;

  void SetEnemyManager(Enemy* _e);
  // Resets movement and slowing and starts walking.
  void Spawn();
  // `_sValue` times the speed for `_d` seconds of game time; a running slow that has longer left
  // is kept. Nothing on an enemy out of play.
  void Slow(float _sValue, float _d);

  // Slow time left, seconds.
  [[nodiscard]] float CurSlowDuration() const { return _curSlowDuration; }

 private:
  engine::Routine ProcessMoving();
  engine::Routine ProcessSlow();

  float _curSlowDuration = 0.0f;
  engine::RoutineHandle _slowCor;
};

}  // namespace game
