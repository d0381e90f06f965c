/*
 * Runs a stage's wave out of a fixed pool of enemies. StartStage picks the wave's record and
 * starts a routine that spawns its items one gap apart, while deaths and arrivals report back
 * through InactiveEnemy. The active count and the still-spawning flag together decide the end:
 * when an enemy leaves with the count at zero and spawning finished, a one-second wait leads to
 * ReadyNextState.
 */
#include "game/enemies/enemy_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "game/data/data_number.h"
#include "game/data/enemy_data.h"
#include "game/data/index_list.h"
#include "game/data/stage_enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/motion_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/wave_preview.h"
#include "game/sound/sound_manager.h"

namespace game {

thread_local EnemyManager* EnemyManager::_instance = nullptr;

void EnemyManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

void EnemyManager::Start() {
  // Done in Start because SetEnemy uses the `_tr` that each enemy's own Awake fills in.
  for (Enemy* e : _enemies) e->SetEnemy();
}

void EnemyManager::StartStage() {
  _curStageEnemyData = DataManager::_instance->GetStageEnemyData(PlayInfoManager::_instance->_curStage);
  _activeEnemyCount = 0;
  _respawning = true;
  StartRoutine(ProcessSpawnEnemy());
}

void EnemyManager::SpawnEnemy(engine::GameObject* _tr, std::string_view _eIdx) {
  Enemy* e = FirstFreeEnemy();
  if (!e) return;
  if (!e->Spawn(_tr, _eIdx)) return;
  _activeEnemyCount += 1;
  // A boss's arrival is announced; a split's parts come in quietly.
  if (e->_enemyData->Scale >= WavePreview::kBossScale) SoundManager::Play("BossArrive");
}

void EnemyManager::SplitEnemy(Enemy* _e) {
  const IndexList items(_e->_enemyData->Fusion);
  const std::size_t count = items.Count();
  // A list of one kind is no split: it takes at least two entries to spawn anything here.
  if (count < 2) return;
  if (MotionManager* motion = MotionManager::_instance; motion && _e->_animMgr && _e->_animMgr->_spriteRdr)
    motion->EnemySplit(_e->_tr->Position(), _e->_animMgr->_spriteRdr->sprite,
                       std::fabs(_e->_tr->LocalScale().x));
  for (std::size_t i = 0; i < count; ++i) {
    Enemy* e = FirstFreeEnemy();
    if (!e) continue;
    if (!e->Spawn(_e->_tr, items.At(i))) continue;
    // Spawn has just reset the index to 0; without this the part would head back to the first
    // waypoint.
    e->_moveMgr->_curTargetPointIdx = _e->_moveMgr->_curTargetPointIdx;
    _activeEnemyCount += 1;
  }
}

void EnemyManager::InactiveEnemy() {
  _activeEnemyCount -= 1;
  // A count of zero between two spawns is not the end, hence the flag. A last enemy splitting in
  // two goes from 1 to 3 and then to 2, so its death does not end the wave.
  if (_activeEnemyCount <= 0 && !_respawning) StartRoutine(ProcessWait(1.0f));
}

void EnemyManager::FinishGame() {
  StopAllRoutines();
  _toSpawn = 0;
  // Bypasses InactiveEnemy, so clearing the pool does not schedule a next stage.
  for (Enemy* e : _enemies) e->_tr->SetActive(false);
}

Enemy* EnemyManager::FirstFreeEnemy() const {
  // An inactive object is what marks an enemy as free; there is no separate list to keep in step.
  for (Enemy* e : _enemies)
    if (!e->_tr->ActiveSelf()) return e;
  return nullptr;
}

engine::Routine EnemyManager::ProcessSpawnEnemy() {
  const StageEnemyData* wave = _curStageEnemyData;
  if (!wave) {
    GetScene().GetLog().Write("EnemyManager: no wave for stage " +
                              std::to_string(PlayInfoManager::_instance->_curStage));
    // A wave with nothing to spawn is over at once: the stage must not run forever.
    _respawning = false;
    if (_activeEnemyCount <= 0) StartRoutine(ProcessWait(1.0f));
    co_return;
  }
  const IndexList items(wave->Enemys);
  const std::size_t count = items.Count();
  // A gap below 0 waits no more than one of 0: the next spawn comes in the next frame.
  const float gap = DataFloat(std::max(wave->SpawnGapSec, 0.0));
  _toSpawn = static_cast<int>(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The wait comes before the first enemy too: three items with a gap of 2 appear at about 2, 4
    // and 6 seconds.
    co_await engine::WaitSeconds(gap);
    // Taken off before the spawn adds to the active count, so EnemiesLeft does not count the enemy
    // twice; an item that fails to spawn is used up as well.
    --_toSpawn;
    SpawnEnemy(_spawnTr, items.At(i));
  }
  _respawning = false;
}

engine::Routine EnemyManager::ProcessWait(float sec) {
  co_await engine::WaitSeconds(sec);
  // Whatever happened meanwhile decides: a defeat leaves the run finished, which ReadyNextState heeds.
  if (!_respawning && _activeEnemyCount <= 0) PlayInfoManager::_instance->ReadyNextState();
}

}  // namespace game
