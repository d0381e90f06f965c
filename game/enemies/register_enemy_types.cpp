#include "game/enemies/register_enemy_types.h"

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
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
  // Required() marks a reference the code uses without a check; Check() a need beyond the fields.
  // A scene that lacks one is refused at load, naming the object and the field.
  r.Add<Enemy>("Enemy")
      .Field("_applyEffectWhenArrived", &Enemy::_applyEffectWhenArrived)
      .Field("_applywhenDestroy", &Enemy::_applywhenDestroy)
      .Check([](const Enemy& e, std::vector<std::string>& faults) {
        engine::GameObject* o = e.gameObject();
        if (!o->GetComponentInChildren<EnemyHealthManager>(true))
          faults.emplace_back("Enemy needs an EnemyHealthManager on its object or below it");
        if (!o->GetComponentInChildren<EnemyMoveManager>(true))
          faults.emplace_back("Enemy needs an EnemyMoveManager on its object or below it");
        if (!o->GetComponentInChildren<EnemyAnimManager>(true))
          faults.emplace_back("Enemy needs an EnemyAnimManager on its object or below it");
      });
  r.Add<EnemyHealthManager>("EnemyHealthManager");
  r.Add<EnemyAnimManager>("EnemyAnimManager");
  r.Add<EnemyMoveManager>("EnemyMoveManager");
  r.Add<EnemyLook>("EnemyLook")
      .Field("_body", &EnemyLook::_body)
      .Field("_bar", &EnemyLook::_bar)
      .Field("_barFill", &EnemyLook::_barFill)
      .Field("_barWidth", &EnemyLook::_barWidth)
      .Field("_barHeight", &EnemyLook::_barHeight)
      .Field("_minDrawn", &EnemyLook::_minDrawn)
      .Field("_spriteSize", &EnemyLook::_spriteSize)
      .Field("_bobHeight", &EnemyLook::_bobHeight)
      .Field("_bobPerSecond", &EnemyLook::_bobPerSecond);
  r.Add<EnemyManager>("EnemyManager")
      .Field("_spawnTr", &EnemyManager::_spawnTr)
      .Required()
      .Field("_pointsTr", &EnemyManager::_pointsTr)
      .Required()
      .Field("_enemies", &EnemyManager::_enemies)
      .Required();
}

}  // namespace game
