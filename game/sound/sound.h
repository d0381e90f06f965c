#pragma once

#include <string>

#include "engine/audio/fwd.h"
#include "engine/scene/behaviour.h"

namespace game {

// One sound of the catalogue, played through its object's own audio source. A `_makeSure` sound
// is busy for the length of its clip from each Play, so that the catalogue passes the next
// request for its name to another sound of that name.
class Sound : public engine::Behaviour {
 public:
  std::string _name;
  // The clip given to the source at creation; empty keeps the clip set on the source itself.
  std::string clip;
  bool _isLoop = false;
  bool _playOnAwake = false;
  bool _makeSure = false;
  // The busy mark, set only by the busy routine; not whether the source is playing.
  bool _isPlaying = false;
  float volume = 0.7f;
  float pitch = 1.0f;
  engine::AudioSource* _source = nullptr;

  // Takes the object's audio source (adding one when the scene gave none) and sets it up.
  void Awake() override;

  // Applies volume and pitch and starts the clip from the beginning.
  void Play();
  // Stops the source; a running busy routine keeps the sound busy until it ends.
  void Stop();

 private:
  // Busy for `_t` seconds of game time, then silences the source.
  engine::Routine ProcessSound(float _t);
};

}  // namespace game
