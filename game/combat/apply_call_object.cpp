#include "game/combat/apply_call_object.h"

#include "game/combat/call_object_manager.h"

namespace game {

void ApplyCallObject::OnApply(Enemy* _e) {
  // Unbound (an enemy's own tree) there is no piece to launch from.
  if (!_pieceAtkMgr || !_e || !CallObjectManager::_instance) return;
  CallObjectManager::_instance->ShootCallObject(_callObjectName, _pieceAtkMgr, _e);
}

}  // namespace game
