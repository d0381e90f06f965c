/*
 * Sets up an audio source from the sound's fields and plays it, with a timed busy mark for
 * _makeSure sounds; Awake must run first, as it finds the source that Play and Stop use.
 */
#include "game/sound/sound.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace game {

void Sound::Awake() {
  _source = gameObject()->GetComponent<engine::AudioSource>();
  if (!_source) _source = gameObject()->AddComponent<engine::AudioSource>();
  _source->playOnAwake = _playOnAwake;
  if (clip.empty())
    clip = _source->clip;
  else
    _source->clip = clip;
  _source->loop = _isLoop;
}

void Sound::Play() {
  // Volume and pitch are copied at each Play, so a change to either field is heard from the next
  // one.
  _source->volume = volume;
  _source->pitch = pitch;
  if (_makeSure) StartRoutine(ProcessSound(_source->ClipLength()));
  _source->Play();
}

void Sound::Stop() {
  _source->Stop();
}

engine::Routine Sound::ProcessSound(float _t) {
  _isPlaying = true;
  co_await engine::WaitSeconds(_t);
  _isPlaying = false;
  _source->Stop();
}

}  // namespace game
