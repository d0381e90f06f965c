#include "game/enemies/enemy.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/combat/apply.h"
#include "game/data/data_manager.h"
#include "game/data/data_number.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_look.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

void Enemy::Awake() {
  _tr = gameObject();
}

void Enemy::OnDisable() {
  _inPlay = false;
}

void Enemy::SetEnemy() {
  // Pool enemies may be placed inactive, so their companions are searched regardless.
  _animMgr = _tr->GetComponentInChildren<EnemyAnimManager>(true);
  _healthMgr = _tr->GetComponentInChildren<EnemyHealthManager>(true);
  _moveMgr = _tr->GetComponentInChildren<EnemyMoveManager>(true);
  _animMgr->SetEnimyAniMgr(this);
  _healthMgr->SetEnemyHealthMgr(this);
  _moveMgr->SetEnemyManager(this);
  _tr->SetActive(false);
  _inPlay = false;
}

bool Enemy::Spawn(engine::GameObject* _startTr, std::string_view _idx) {
  // Looked up before anything changes, so that a kind missing from the table leaves the enemy pooled.
  const EnemyData* data = DataManager::_instance ? DataManager::_instance->GetEnemyData(_idx) : nullptr;
  if (!data) {
    GetScene().GetLog().Write("Enemy: no enemy kind \"" + std::string(_idx) + "\"");
    return false;
  }
  _tr->SetActive(true);
  _tr->SetPosition(_startTr->Position());
  _enemyData = data;
  const auto scale = DataFloat(data->Scale);
  _tr->SetLocalScale({scale, scale, 1.0f});
  _inPlay = true;
  _healthMgr->Spawn();
  _moveMgr->Spawn();
  _animMgr->Spawn();
  // The look follows the new kind's scale from the first frame it is drawn.
  if (auto* look = gameObject()->GetComponent<EnemyLook>()) look->Rescaled();
  return true;
}

void Enemy::EnemyDie() {
  // Out of play from here: its destroy step and its splits run while the object is still active.
  _inPlay = false;
  if (_applywhenDestroy) _applywhenDestroy->OnApply(this);
  // Split enemies are counted in before this one is counted out, and drawn from the pool while this
  // one is still active, so it is never handed out as its own split.
  EnemyManager::_instance->SplitEnemy(this);
  EnemyManager::_instance->InactiveEnemy();
  _tr->SetActive(false);
}

void Enemy::Arrived() {
  if (_applyEffectWhenArrived) _applyEffectWhenArrived->OnApply();
  if (PlayInfoManager::_instance) PlayInfoManager::_instance->SpendLife(1);
  _tr->SetActive(false);
  EnemyManager::_instance->InactiveEnemy();
  SoundManager::Play("SpendLife");
}

}  // namespace game
