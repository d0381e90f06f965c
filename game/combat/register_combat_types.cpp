/*
 * Registers the combat components under the type and field names that scenes use, so that a scene
 * can wire step trees, projectiles and attack managers. Enum names and effect types are registered
 * ahead of the components that refer to them. Members that the code fills in while running, such
 * as cached objects and target lists, are left out of the registration.
 */
#include "game/combat/register_combat_types.h"

#include "engine/scene/type_registry.h"
#include "game/combat/apply_call_object.h"
#include "game/combat/apply_damage.h"
#include "game/combat/apply_destroy_effect_for_enemy.h"
#include "game/combat/apply_effect.h"
#include "game/combat/apply_excute_effect.h"
#include "game/combat/apply_find_close_enemy_list.h"
#include "game/combat/apply_find_next_target.h"
#include "game/combat/apply_line_effect.h"
#include "game/combat/apply_move.h"
#include "game/combat/apply_multi.h"
#include "game/combat/apply_none.h"
#include "game/combat/apply_range.h"
#include "game/combat/apply_repeat.h"
#include "game/combat/apply_restore_effect.h"
#include "game/combat/apply_slow.h"
#include "game/combat/apply_stick.h"
#include "game/combat/call_object.h"
#include "game/combat/call_object_manager.h"
#include "game/combat/finder_type.h"
#include "game/combat/piece_attack_manager.h"
#include "game/effects/effect_line.h"
#include "game/effects/register_effect_types.h"

namespace game {

// References that a step calls without a guard are required: a scene that leaves one empty does
// not load, instead of failing at the first attack.
void RegisterCombatTypes() {
  // The steps name effects, so the effect types come with them.
  RegisterEffectTypes();
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  // The quoted names are separate from the C++ enumerators, so renaming an enumerator does not
  // rename it for scenes.
  r.AddEnum<FinderType>({{"FIFO", FinderType::FIFO}, {"LIFO", FinderType::LIFO}, {"NONE", FinderType::NONE}});

  r.Add<ApplyNone>("ApplyNone");
  r.Add<ApplyDestroyEffectForEnemy>("ApplyDestroyEffectForEnemy");
  // The requirement covers the elements too, as the loops in ApplyMulti call each one without a
  // null check.
  r.Add<ApplyMulti>("ApplyMulti").Required("_applys", &ApplyMulti::_applys);
  // SetApply tolerates a missing step, but the repeat routine calls it unguarded.
  r.Add<ApplyRepeat>("ApplyRepeat")
      .Field("_repeatCount", &ApplyRepeat::_repeatCount)
      .Field("_repeatGapSec", &ApplyRepeat::_repeatGapSec)
      .Required("_apply", &ApplyRepeat::_apply);
  r.Add<ApplyRange>("ApplyRange")
      .Required("_apply", &ApplyRange::_apply)
      .Field("_range", &ApplyRange::_range);
  // The chain list is not registered, because it holds the result of the latest call.
  r.Add<ApplyFindCloseEnemyList>("ApplyFindCloseEnemyList")
      .Field("_maxCount", &ApplyFindCloseEnemyList::_maxCount)
      .Field("_range", &ApplyFindCloseEnemyList::_range)
      .Required("_apply", &ApplyFindCloseEnemyList::_apply)
      .Required("_effectLine", &ApplyFindCloseEnemyList::_effectLine);
  // The search centre is not a field: Awake sets it to the step's own object.
  r.Add<ApplyFindNextTarget>("ApplyFindNextTarget")
      .Required("_apply", &ApplyFindNextTarget::_apply)
      .Field("_range", &ApplyFindNextTarget::_range);
  r.Add<ApplyDamage>("ApplyDamage");
  r.Add<ApplySlow>("ApplySlow")
      .Field("_slowValue", &ApplySlow::_slowValue)
      .Field("_duration", &ApplySlow::_duration);
  // This step and ApplyMove have nothing to configure; both act on the object they sit on.
  r.Add<ApplyStick>("ApplyStick");
  r.Add<ApplyMove>("ApplyMove");
  r.Add<ApplyEffect>("ApplyEffect")
      .Field("_effectName", &ApplyEffect::_effectName)
      .Field("_targetTr", &ApplyEffect::_targetTr);
  // Required because Restore dereferences the line directly.
  r.Add<ApplyLineEffect>("ApplyLineEffect").Required("_effectLine", &ApplyLineEffect::_effectLine);
  r.Add<ApplyExcuteEffect>("ApplyExcuteEffect");
  r.Add<ApplyRestoreEffect>("ApplyRestoreEffect");
  // The name has to equal a projectile's `_callObjectName` exactly for AttackSummary to follow the
  // launch into that projectile's tree.
  r.Add<ApplyCallObject>("ApplyCallObject").Field("_callObjectName", &ApplyCallObject::_callObjectName);

  // No list to wire: the pool is gathered from the hierarchy in Awake.
  r.Add<CallObjectManager>("CallObjectManager");
  // The tree is required because launch, arrival and restore all call it unguarded.
  r.Add<CallObject>("CallObject")
      .Field("_speed", &CallObject::_speed)
      .Field("_callObjectName", &CallObject::_callObjectName)
      .Required("_apply", &CallObject::_apply)
      .Field("_inactiveTimer", &CallObject::_inactiveTimer);
  // Here `_apply` and `_rangeView` are optional, and their uses check for null. The piece and the
  // sound are set by SetPieceAttackManager, and the stage damage by StartStage.
  r.Add<PieceAttackManager>("PieceAttackManager")
      .Field("_finderType", &PieceAttackManager::_finderType)
      .Field("_apply", &PieceAttackManager::_apply)
      .Field("_attackSpeed", &PieceAttackManager::_attackSpeed)
      .Field("_damage", &PieceAttackManager::_damage)
      .Field("_rangeView", &PieceAttackManager::_rangeView);
}

}  // namespace game
