#pragma once

#include "engine/scene/component.h"

namespace game {

class Enemy;

// An enemy's hit points: damage, shrinking with the hit points left, and death.
class EnemyHealthManager : public engine::Component {
 public:
  Enemy* _enemy = nullptr;
  float _curHp = 0.0f;
  // The hit points it spawned with: its kind's times the stage's HpScale.
  float _maxHp = 0.0f;
  // True from spawn until death; an arrival or the defeat's clearing leaves it as it is (see Enemy).
  bool _isLive = false;

  // Links the owner and marks the enemy not alive.
  void SetEnemyHealthMgr(Enemy* _e);
  void Spawn();
  // What one hit did: the hit points it took and whether it took the last of them.
  struct Hit {
    float dealt = 0.0f;
    bool finished = false;
  };
  // The only way damage reaches an enemy. Ignored unless the enemy is in play.
  Hit TakeDamage(float _d);
  void EnemyDie();
};

}  // namespace game
