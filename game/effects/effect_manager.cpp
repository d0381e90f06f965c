/*
 * Collects the effects below its object once, then serves requests by name using each object's
 * active flag as the busy mark.
 */
#include "game/effects/effect_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/effects/effect.h"

namespace game {

thread_local EffectManager* EffectManager::_instance = nullptr;

void EffectManager::Awake() {
  engine::RegisterInstance(_instance, this);
  gameObject()->GetComponentsInChildren<Effect>(_effects);
  for (Effect* e : _effects) e->gameObject()->SetActive(false);
}

void EffectManager::ExcuteEffect(std::string_view _eName, engine::GameObject* _tr) {
  for (Effect* e : _effects) {
    // With two effects of one name, two plays can overlap and a third request is dropped.
    if (e->gameObject()->ActiveSelf() || e->_effectName != _eName) continue;
    e->Excute(_tr);
    return;
  }
}

}  // namespace game
