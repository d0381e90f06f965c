#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace game {

class Apply;
class EnemyAnimManager;
class EnemyHealthManager;
class EnemyMoveManager;
struct EnemyData;

// One pooled enemy: set-up, spawning, death and arrival. Its three companions sit on its object or
// below it; the wave manager's pool holds the enemy for the life of the scene and re-uses it for any
// kind, so every spawn sets everything again.
class Enemy final : public engine::Component {
 public:
  // The enemy's own object: its position and scale.
  engine::GameObject* _tr = nullptr;
  EnemyAnimManager* _animMgr = nullptr;
  EnemyHealthManager* _healthMgr = nullptr;
  EnemyMoveManager* _moveMgr = nullptr;
  // The kind now in play; owned by the data manager and never changed here.
  const EnemyData* _enemyData = nullptr;
  // Run without an enemy when the enemy reaches the end of the path.
  Apply* _applyEffectWhenArrived = nullptr;
  // Run with this enemy when it dies.
  Apply* _applywhenDestroy = nullptr;

  void Awake() override;
  // Leaving the active state in any way (death, arrival, the defeat's clearing) ends the enemy's
  // time in play.
  void OnDisable() override;

  // Links the companions and puts the enemy into the pool (inactive). Once, after all objects exist.
  void SetEnemy();
  // Brings the enemy into play as kind `_idx` at the position of `_startTr`. Returns false, and
  // leaves the enemy pooled, when the data table has no such kind.
  bool Spawn(engine::GameObject* _startTr, std::string_view _idx);
  // The death sequence; only through EnemyHealthManager::EnemyDie.
  void EnemyDie();
  // The arrival sequence; called by the movement when the last waypoint is reached.
  void Arrived();

  // True from Spawn until the enemy dies, arrives or is cleared. An arrived enemy keeps `_isLive`
  // but is out of play, so a hit that still reaches it must change nothing.
  [[nodiscard]] bool InPlay() const { return _inPlay; }

 private:
  bool _inPlay = false;
};

}  // namespace game
