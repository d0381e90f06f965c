#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"
#include "game/combat/enemy_life.h"

namespace game {

class Apply;
class Enemy;
class PieceAttackManager;

// One pooled projectile. Launched from a piece, it flies at `_speed` (game time) towards its target,
// and on arrival (squared distance below 0.1) runs its step tree on it, stays `_inactiveTimer`
// seconds, restores the tree and puts itself away. A target that leaves play on the way is followed
// to where it left play. One that died there still gets the tree (its hit effect and sound show; a
// damage step changes nothing on the dead). One that arrived at the end of the path, was cleared at
// a defeat, or whose object the pool has handed to a new enemy gets no step: the projectile lands
// harmlessly.
class CallObject : public engine::Behaviour {
 public:
  // The enemy of the current flight; owned by the enemy pool.
  Enemy* _targetEnemy = nullptr;
  // The projectile's own object, cached at launch.
  engine::GameObject* _tr = nullptr;
  // World units per second of game time.
  float _speed = 10.0f;
  std::string _callObjectName;
  // Run on the target at arrival (checked when the scene loads).
  Apply* _apply = nullptr;
  // Seconds the projectile stays after arrival.
  float _inactiveTimer = 0.1f;

  // Launches the projectile from `_pAtkMgr`'s piece at `_e`, binding its tree to that manager.
  void ShootCallObject(PieceAttackManager* _pAtkMgr, Enemy* _e);
  void OnDisable() override { _flying = false; }

  // True from launch until arrival; false while lingering and while free.
  [[nodiscard]] bool Flying() const { return _flying; }
  // Whether the enemy of this flight is still in play in the life it had at launch.
  [[nodiscard]] bool TargetInPlay() const { return _target.InPlay(); }

 private:
  engine::Routine ProcessApproaching();

  EnemyLife _target;
  // Where the target was last seen in play.
  engine::Vec3 _lastSeen;
  bool _flying = false;
};

}  // namespace game
