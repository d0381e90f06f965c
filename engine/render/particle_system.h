#pragma once

#include "engine/scene/component.h"

namespace engine {

// A particle emitter; only its timing is kept here. It runs in scaled game time: a paused game
// holds it, speed 2 ends it in half the real time. A system on an inactive object does not
// play, and deactivating the object stops it.
class ParticleSystem : public Component {
 public:
  [[nodiscard]] Drawn DrawnAs() const override { return Drawn::Particles; }
  float duration = 1.0f;  // seconds of game time
  bool loop = false;
  bool playOnAwake = false;  // plays once the scene's objects exist, and on each activation after

  // From the start, also when playing already.
  void Play();
  void Stop();
  // True from Play until `duration` seconds of game time have passed, while looping, or until Stop.
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] float Duration() const { return duration; }
  // Seconds of game time since the last Play (what a drawer animates by).
  [[nodiscard]] double PlayingFor() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] double Now() const;

  double _startedAt = 0.0;
  bool _playing = false;
  bool _started = false;
};

}  // namespace engine
