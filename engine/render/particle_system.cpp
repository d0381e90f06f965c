/*
 * Stores a playing flag and a start time and works out the rest from the scene clock when asked,
 * so no per-frame update is needed.
 */
#include "engine/render/particle_system.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

double ParticleSystem::Now() const {
  return GetScene().GetClock().Time();
}

void ParticleSystem::Play() {
  if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
  _startedAt = Now();
  _playing = true;
}

void ParticleSystem::Stop() {
  _playing = false;
}

bool ParticleSystem::IsPlaying() const {
  if (!_playing) return false;
  // Running out does not clear _playing, so PlayingFor keeps counting past the duration until
  // Stop.
  return loop || Now() < _startedAt + static_cast<double>(duration);
}

double ParticleSystem::PlayingFor() const {
  return _playing ? Now() - _startedAt : 0.0;
}

void ParticleSystem::Start() {
  _started = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  // An activation before Start is left to Start, which makes the first play itself.
  if (_started && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
}

}  // namespace engine
