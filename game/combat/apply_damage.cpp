#include "game/combat/apply_damage.h"

#include "game/combat/piece_attack_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"

namespace game {

void ApplyDamage::OnApply(Enemy* _e) {
  // Unbound (an enemy's own tree) there is no damage to deal.
  if (!_pieceAtkMgr || !_e) return;
  _e->_healthMgr->TakeDamage(_pieceAtkMgr->_applyDamage);
}

}  // namespace game
