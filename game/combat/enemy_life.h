#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"

namespace game {

// One life of a pooled enemy, for whatever holds an enemy across frames (a projectile's target, a
// repeated hit): it tells whether the enemy is still in play in that same life, so that a late hit
// never reaches an enemy that died or arrived, nor the next enemy the pool puts in its object; and
// whether that life ended in death, for a projectile that still lands on the dead enemy.
class EnemyLife {
 public:
  EnemyLife() = default;
  explicit EnemyLife(Enemy* e) : _enemy(e), _generation(e ? e->_tr->Generation() : 0) {}

  [[nodiscard]] Enemy* Get() const { return _enemy; }
  [[nodiscard]] bool InPlay() const {
    return _enemy && _enemy->InPlay() && _enemy->_tr->Generation() == _generation;
  }
  // The enemy died in this life (not arrived, nor cleared while alive) and its object has stayed
  // put away since: one activation change after the one it was in play in.
  [[nodiscard]] bool Died() const {
    return _enemy && !_enemy->_healthMgr->_isLive && _enemy->_tr->Generation() == _generation + 1;
  }

 private:
  Enemy* _enemy = nullptr;
  std::uint32_t _generation = 0;
};

}  // namespace game
