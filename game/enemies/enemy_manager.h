#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

namespace game {

class Enemy;
struct StageEnemyData;

// The wave of a stage and everything its enemies share: the pool, the spawn point and the path.
// Spawns the stage's enemies one after another, counts the enemies in play, spawns the kinds a dying
// enemy splits into, and once the whole wave is out and none is left tells the run to prepare the
// next stage.
class EnemyManager : public engine::Behaviour {
 public:
  static thread_local EnemyManager* _instance;

  // Every wave enemy starts at this object's position.
  engine::GameObject* _spawnTr = nullptr;
  // The waypoints in path order; the last one is the end of the path. Set in the scene, at depth 0.
  std::vector<engine::GameObject*> _pointsTr;
  // The pool, in the order in which free enemies are handed out. Its size bounds the enemies in play.
  std::vector<Enemy*> _enemies;
  // Enemies counted in play in the current wave.
  int _activeEnemyCount = 0;

  void Awake() override;
  // Links every pool enemy and puts it away, in pool order.
  void Start() override;

  // Stage hook: starts the wave of PlayInfoManager's current stage.
  void StartStage();
  // Spawns one enemy of kind `_eIdx` at `_tr`'s position from the first free pool enemy; nothing
  // when the pool is exhausted.
  void SpawnEnemy(engine::GameObject* _tr, std::string_view _eIdx);
  // Spawns the kinds a dying enemy splits into at its position, heading for its waypoint.
  void SplitEnemy(Enemy* _e);
  // Counts one enemy out of play.
  void InactiveEnemy();
  // Stage hook on defeat: stops the wave and clears every enemy.
  void FinishGame();

  // True while the wave is still being spawned.
  [[nodiscard]] bool Respawning() const { return _respawning; }
  // The running wave's record; nullptr before the first stage.
  [[nodiscard]] const StageEnemyData* CurStageEnemyData() const { return _curStageEnemyData; }
  // Enemies of the wave still to come: not yet spawned, or in play.
  [[nodiscard]] int EnemiesLeft() const { return _toSpawn + (_activeEnemyCount > 0 ? _activeEnemyCount : 0); }

 private:
  [[nodiscard]] Enemy* FirstFreeEnemy() const;
  engine::Routine ProcessSpawnEnemy();
  engine::Routine ProcessWait(float sec);

  const StageEnemyData* _curStageEnemyData = nullptr;
  bool _respawning = false;
  int _toSpawn = 0;  // wave items not yet spawned
};

}  // namespace game
