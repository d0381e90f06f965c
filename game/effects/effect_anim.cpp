/*
 * Shows its object, triggers the animation and starts a timed routine that hides the object again.
 */
#include "game/effects/effect_anim.h"

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "game/sound/sound_manager.h"

namespace game {

void EffectAnim::Awake() {
  _tr = gameObject();
  _anim = _tr->GetComponent<engine::Animator>();
}

void EffectAnim::Excute(engine::GameObject* _t) {
  SoundManager::Play(_sound);
  _tr->SetActive(true);
  // Taken once: the effect stays where it started.
  if (_t) _tr->SetPosition(_t->Position());
  if (_anim) _anim->SetTrigger("OnEffect");
  StartRoutine(ProcessTime(_timer));
}

engine::Routine EffectAnim::ProcessTime(float _t) {
  co_await engine::WaitSeconds(_t);
  // Being inactive is what lets EffectManager::ExcuteEffect pick this effect again.
  _tr->SetActive(false);
}

}  // namespace game
