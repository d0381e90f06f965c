#include "game/enemies/enemy_health_manager.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/data/data_number.h"
#include "game/data/enemy_data.h"
#include "game/data/stage_enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_look.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/damage_numbers.h"
#include "game/flow/motion_manager.h"

namespace game {

namespace {
// The smallest an enemy shrinks to, as an absolute scale.
constexpr float kMinScale = 0.2f;
constexpr float kHitFlashSeconds = 0.08f;
}  // namespace

void EnemyHealthManager::SetEnemyHealthMgr(Enemy* _e) {
  _enemy = _e;
  _isLive = false;
}

void EnemyHealthManager::Spawn() {
  _isLive = true;
  // A generated stage's enemies are tougher than their kind; a table's play the kind as it is.
  const StageEnemyData* stage =
      EnemyManager::_instance ? EnemyManager::_instance->CurStageEnemyData() : nullptr;
  const float scale = stage ? static_cast<float>(stage->HpScale) : 1.0f;
  _maxHp = DataFloat(_enemy->_enemyData->HP) * scale;
  _curHp = _maxHp;
}

EnemyHealthManager::Hit EnemyHealthManager::TakeDamage(float _d) {
  // A dying, arrived or cleared enemy is out of play; a late hit (a projectile in flight) must not
  // count it out of the wave again or split it at the end of the path.
  if (!_enemy->InPlay()) return {};
  const float before = _curHp;
  _curHp -= _d;
  const auto scale = DataFloat(_enemy->_enemyData->Scale);
  const float s = std::max(_curHp * scale / _maxHp, kMinScale);
  _enemy->_tr->SetLocalScale({s, s, 1.0f});
  if (auto* look = _enemy->gameObject()->GetComponent<EnemyLook>()) look->Rescaled();
  // The hit shows as a short flash of the enemy's sprite.
  if (_enemy->_animMgr && _enemy->_animMgr->_spriteRdr) _enemy->_animMgr->_spriteRdr->Flash(kHitFlashSeconds);
  if (DamageNumbers* numbers = DamageNumbers::_instance)
    numbers->Hit(_enemy->_tr->Position(), std::min(_d, before));
  if (!(_curHp > 0.0f)) {
    _curHp = 0.0f;
    // Its shards and its gold, drawn only.
    if (MotionManager* motion = MotionManager::_instance;
        motion && _enemy->_animMgr && _enemy->_animMgr->_spriteRdr)
      motion->EnemyDied(_enemy->_tr->Position(), _enemy->_animMgr->_spriteRdr->sprite);
    EnemyDie();
    return {std::max(before, 0.0f), true};
  }
  return {std::max(before - _curHp, 0.0f), false};
}

void EnemyHealthManager::EnemyDie() {
  _isLive = false;
  _enemy->EnemyDie();
}

}  // namespace game
