/*
 * Plays a named effect at a fixed target or at the enemy, and does nothing without an
 * EffectManager.
 */
#include "game/combat/apply_effect.h"

#include "game/effects/effect_manager.h"
#include "game/enemies/enemy.h"

namespace game {

void ApplyEffect::OnApply() {
  if (_targetTr && EffectManager::_instance) EffectManager::_instance->ExcuteEffect(_effectName, _targetTr);
}

void ApplyEffect::OnApply(Enemy* _e) {
  // The fixed target wins, so the enemy's position matters just when _targetTr is null.
  engine::GameObject* at = _targetTr ? _targetTr : (_e ? _e->_tr : nullptr);
  if (at && EffectManager::_instance) EffectManager::_instance->ExcuteEffect(_effectName, at);
}

}  // namespace game
