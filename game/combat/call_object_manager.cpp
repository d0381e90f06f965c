/*
 * Collects the projectiles once and lends them out by name. An object's active flag is the record
 * of whether it is free: a launch activates it, and the projectile deactivates itself after
 * landing.
 */
#include "game/combat/call_object_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/combat/call_object.h"

namespace game {

thread_local CallObjectManager* CallObjectManager::_instance = nullptr;

void CallObjectManager::Awake() {
  engine::RegisterInstance(_instance, this);
  gameObject()->GetComponentsInChildren<CallObject>(_callObjs);
  // Must follow the collection, which takes in active projectiles.
  for (CallObject* c : _callObjs) c->gameObject()->SetActive(false);
}

void CallObjectManager::ShootCallObject(std::string_view _cName, PieceAttackManager* _pAtkMgr, Enemy* _e) {
  for (CallObject* c : _callObjs) {
    if (c->gameObject()->ActiveSelf() || c->_callObjectName != _cName) continue;
    c->ShootCallObject(_pAtkMgr, _e);
    return;
  }
}

}  // namespace game
