/*
 * Builds the three sprite paths of an enemy's kind once per spawn and switches the renderer
 * between them on request. Awake finds the renderer, SetEnimyAniMgr must link the enemy before
 * Spawn reads its kind, and ShowFrame then works from the stored paths.
 */
#include "game/enemies/enemy_anim_manager.h"

#include <cassert>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"

namespace game {

namespace {
// A reservation, not a limit: a longer path still works but allocates.
constexpr std::size_t kEnemySpritePathCapacity = 64;
}  // namespace

void EnemyAnimManager::Awake() {
  _spriteRdr = gameObject()->GetComponent<engine::SpriteRenderer>();
  for (std::string& p : _paths) p.reserve(kEnemySpritePathCapacity);
  if (_spriteRdr) _spriteRdr->sprite.reserve(kEnemySpritePathCapacity);
}

void EnemyAnimManager::SetEnimyAniMgr(Enemy* _e) {
  _enemy = _e;
}

void EnemyAnimManager::Spawn() {
  _paths[0].assign("Enemy/");
  _paths[0].append(_enemy->_enemyData->SpritePath);
  for (std::size_t i = 1; i < _paths.size(); ++i) {
    _paths[i].assign(_paths[0]);
    _paths[i].append(i == 1 ? "_Walk1" : "_Walk2");
  }
  _frame = 0;
  _walks = true;
  if (_spriteRdr) _spriteRdr->SetSprite(_paths[0]);
}

void EnemyAnimManager::ShowFrame(int frame) {
  assert(frame >= 0 && frame < static_cast<int>(_paths.size()));
  // Once a walk frame was missing, requests for 1 or 2 end here until the next Spawn sets `_walks`
  // again.
  if (frame == _frame || !_spriteRdr || (frame != 0 && !_walks)) return;
  _frame = frame;
  if (_spriteRdr->SetSprite(_paths[static_cast<std::size_t>(frame)])) return;
  // No such frame among the sprites: this kind stands.
  _walks = false;
  // ShowFrame(1) on a kind without walk sprites ends with frame 0 recorded and the standing sprite
  // set again.
  _frame = 0;
  _spriteRdr->SetSprite(_paths[0]);
}

}  // namespace game
