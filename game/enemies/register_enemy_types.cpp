#include "game/enemies/register_enemy_types.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "game/combat/apply.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_look.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"

namespace game {

void RegisterEnemyTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  // The companions and the record are linked at run time; only the two steps come from the scene.
  r.Add<Enemy>("Enemy")
      .Field("_applyEffectWhenArrived", &Enemy::_applyEffectWhenArrived)
      .Field("_applywhenDestroy", &Enemy::_applywhenDestroy);
  r.Add<EnemyHealthManager>("EnemyHealthManager");
  r.Add<EnemyAnimManager>("EnemyAnimManager");
  r.Add<EnemyMoveManager>("EnemyMoveManager");
  r.Add<EnemyLook>("EnemyLook")
      .Field("_body", &EnemyLook::_body)
      .Field("_bar", &EnemyLook::_bar)
      .Field("_barFill", &EnemyLook::_barFill)
      .Field("_barWidth", &EnemyLook::_barWidth)
      .Field("_barHeight", &EnemyLook::_barHeight)
      .Field("_bobHeight", &EnemyLook::_bobHeight)
      .Field("_bobPerSecond", &EnemyLook::_bobPerSecond);
  r.Add<EnemyManager>("EnemyManager")
      .Field("_spawnTr", &EnemyManager::_spawnTr)
      .Field("_pointsTr", &EnemyManager::_pointsTr)
      .Field("_enemies", &EnemyManager::_enemies);
}

}  // namespace game
