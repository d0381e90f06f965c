#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"

namespace game {

class Apply;
class EnemyAnimManager;
class EnemyHealthManager;
class EnemyMoveManager;
struct EnemyData;

// One pooled enemy: set-up, spawning, death and arrival. Its three companions sit on its object or
// below it; the wave manager's pool holds the enemy for the life of the scene and re-uses it for any
// kind, so every spawn sets everything again.
//
// Three things tell what is alive, each for its own question:
// - InPlay(): the enemy is on the road and can be hit, from Spawn until its death begins, it
//   arrives or the defeat clears it. Damage, slows and repeated hits ask this.
// - `_healthMgr->_isLive`: its hit points have not run out, from Spawn until its death; arriving
//   and being cleared leave it true (such an enemy is counted alive but out of play). Targeting
//   and the look ask this; after the enemy left play it tells a death from the other ends.
// - its object's generation (GameObject::Generation): which life of the pooled object this is.
//   Whatever holds an enemy across frames keeps it through EnemyLife, which compares it, so that
//   the next enemy the pool puts in the same object is never taken for the one aimed at.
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

  // True from Spawn until the enemy's death begins, it arrives or it is cleared. An arrived enemy
  // keeps `_isLive` but is out of play, so a hit that still reaches it must change nothing.
  [[nodiscard]] bool InPlay() const { return _inPlay; }

 private:
  bool _inPlay = false;
};

}  // namespace game
