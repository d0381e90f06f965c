#include "game/combat/apply_damage.h"

#include "game/combat/piece_attack_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece.h"

namespace game {

void ApplyDamage::OnApply(Enemy* _e) {
  // Unbound (an enemy's own tree) there is no damage to deal.
  if (!_pieceAtkMgr || !_e) return;
  const EnemyHealthManager::Hit hit = _e->_healthMgr->TakeDamage(_pieceAtkMgr->_applyDamage);
  if (hit.dealt > 0.0f || hit.finished) {
    if (PlayInfoManager* info = PlayInfoManager::_instance; info && _pieceAtkMgr->_piece)
      info->Stats().AddHit(_pieceAtkMgr->_piece->_pieceIdx, hit.dealt, hit.finished);
  }
}

}  // namespace game
