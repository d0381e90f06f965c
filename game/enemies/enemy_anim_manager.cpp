#include "game/enemies/enemy_anim_manager.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"

namespace game {

namespace {
constexpr std::size_t kSpritePathCapacity = 64;
}  // namespace

void EnemyAnimManager::Awake() {
  _spriteRdr = gameObject()->GetComponent<engine::SpriteRenderer>();
  _spritePath.reserve(kSpritePathCapacity);
}

void EnemyAnimManager::SetEnimyAniMgr(Enemy* _e) {
  _enemy = _e;
}

void EnemyAnimManager::Spawn() {
  _spritePath.assign("Enemy/");
  _spritePath.append(_enemy->_enemyData->SpritePath);
  if (_spriteRdr) _spriteRdr->SetSprite(_spritePath);
}

}  // namespace game
