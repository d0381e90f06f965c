#include "game/combat/register_combat_types.h"

#include "engine/scene/type_registry.h"
#include "game/combat/apply_destroy_effect_for_enemy.h"
#include "game/combat/apply_none.h"
#include "game/combat/piece_attack_manager.h"

namespace game {

void RegisterCombatTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Add<ApplyNone>("ApplyNone");
  r.Add<ApplyDestroyEffectForEnemy>("ApplyDestroyEffectForEnemy");
  r.Add<PieceAttackManager>("PieceAttackManager");
}

}  // namespace game
