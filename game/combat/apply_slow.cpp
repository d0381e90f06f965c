/*
 * Passes the configured slow to the enemy's move manager, ignoring a null enemy.
 */
#include "game/combat/apply_slow.h"

#include "game/enemies/enemy.h"
#include "game/enemies/enemy_move_manager.h"

namespace game {

void ApplySlow::OnApply(Enemy* _e) {
  if (_e) _e->_moveMgr->Slow(_slowValue, _duration);
}

}  // namespace game
