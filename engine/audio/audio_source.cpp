/*
 * Keeps the playing state the game sees as a deadline in real time, while the backend makes the
 * sound. Play resolves the clip, sets the deadline and hands the source to the backend; IsPlaying
 * compares the clock with it, so no update per frame is needed. The clip lookup is kept until the
 * name changes.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

AudioSource::~AudioSource() {
  if (_backend) _backend->Forget(*this);
}

const AudioClip* AudioSource::Clip() const {
  if (!gameObject() || clip.empty()) return nullptr;
  if (!_clipLookedUp || _clipResolved != clip) {
    AudioBackend& backend = GetScene().GetAudio();
    _clip = backend.LoadClip(clip);
    // Also a clip that is known but plays silent: its file's samples could not be read.
    if (!backend.LastError().empty())
      GetScene().GetLog().Write("AudioSource " + gameObject()->Path() + ": " + backend.LastError());
    _clipResolved = clip;
    _clipLookedUp = true;
  }
  return _clip;
}

float AudioSource::ClipLength() const {
  const AudioClip* c = Clip();
  return c ? c->length : clipLength;
}

const std::string& AudioSource::Label() const {
  if (!label.empty() || !gameObject()) return label;
  return gameObject()->Name();
}

double AudioSource::RealNow() const {
  return GetScene().GetClock().RealTime();
}

void AudioSource::Play() {
  if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
  const float length = ClipLength();
  // A pitch of 0 or less has no end and must not reach the division. A 3 s clip at pitch 2 ends
  // after 1.5 s.
  _endless = pitch <= 0.0f;
  _endsAt = _endless ? 0.0 : RealNow() + static_cast<double>(length) / static_cast<double>(pitch);
  _playing = true;
  _backend = &GetScene().GetAudio();
  _backend->Play(*this);
}

void AudioSource::Stop() {
  // Past its deadline the source is only marked as stopped; the backend is not called.
  if (!IsPlaying()) {
    _playing = false;
    return;
  }
  _playing = false;
  _backend->Stop(*this);
}

bool AudioSource::IsPlaying() const {
  if (!_playing) return false;
  return loop || _endless || RealNow() < _endsAt;
}

void AudioSource::Start() {
  _started = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // Enabling before Start has run plays nothing, so the clip is not started twice.
  if (_started && playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
