#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class AudioBackend;
struct AudioClip;

// Plays one clip through the scene's audio backend. Playback follows real time: the game's time
// scale neither slows nor pauses it. Like its platform model, a source on an inactive object
// does not play, and deactivating the object stops it.
class AudioSource final : public Component {
 public:
  ~AudioSource() override;

  std::string clip;         // clip name, e.g. "Sounds/Click"
  float clipLength = 0.0f;  // seconds, used when no file gives the clip's length
  float volume = 1.0f;
  // The player's setting for this kind of sound (music, effects), multiplied into `volume`.
  float mix = 1.0f;
  float pitch = 1.0f;  // 2 plays the clip in half the time; 0 or less holds it
  bool loop = false;
  bool playOnAwake = false;  // plays once the scene's objects exist, and on each activation after
  std::string label;         // what recordings of plays call it; empty means the object's name

  // From the start of the clip, also when it is playing already.
  void Play();
  void Stop();
  // True from Play until ClipLength()/pitch seconds of real time have passed, while looping,
  // or until Stop.
  [[nodiscard]] bool IsPlaying() const;
  // The length of the clip's file, or clipLength when there is none.
  [[nodiscard]] float ClipLength() const;
  // The clip with a file or a definition in the backend; nullptr when there is none.
  [[nodiscard]] const AudioClip* Clip() const;
  [[nodiscard]] const std::string& Label() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] double RealNow() const;

  mutable const AudioClip* _clip = nullptr;
  mutable std::string _clipResolved;  // the clip name _clip was looked up for
  mutable bool _clipLookedUp = false;
  AudioBackend* _backend = nullptr;  // the backend that played it, told when this goes away
  double _endsAt = 0.0;              // real time; ignored while looping
  bool _playing = false;
  bool _endless = false;
  bool _started = false;
};

}  // namespace engine
