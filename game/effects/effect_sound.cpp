/*
 * Starts and stops one sound object through the effect interface; without a sound both calls do
 * nothing.
 */
#include "game/effects/effect_sound.h"

#include "game/sound/sound.h"

namespace game {

void EffectSound::Excute() {
  if (_sound) _sound->Play();
}

void EffectSound::Restore() {
  if (_sound) _sound->Stop();
}

}  // namespace game
