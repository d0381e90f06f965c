/*
 * Picks a destroy effect from the enemy's data and plays it at the step's own object, not at the
 * enemy passed in. Kinds without an effect give an empty name, which is filtered out before the
 * effect manager is called.
 */
#include "game/combat/apply_destroy_effect_for_enemy.h"

#include "game/data/enemy_data.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/enemy.h"

namespace game {

void ApplyDestroyEffectForEnemy::Awake() {
  _tr = gameObject();
}

void ApplyDestroyEffectForEnemy::OnApply(Enemy* _e) {
  if (!_e || !_e->_enemyData) return;
  const std::string_view name = DestroyEffectName(*_e->_enemyData);
  if (!name.empty() && EffectManager::_instance) EffectManager::_instance->ExcuteEffect(name, _tr);
}

std::string_view ApplyDestroyEffectForEnemy::DestroyEffectName(const EnemyData& _data) {
  // Tested first, so an "E001" whose Fusion is "1" shows "Split" and not "CoalDestroy".
  if (_data.Fusion != "0") return "Split";
  if (_data.EnemyIdx == "E001") return "CoalDestroy";
  if (_data.EnemyIdx == "E002") return "TopazDestroy";
  if (_data.EnemyIdx == "E003") return "RubyDestroy";
  if (_data.EnemyIdx == "E004") return "DiamondDestroy";
  return {};
}

}  // namespace game
