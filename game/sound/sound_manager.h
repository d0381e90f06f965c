#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class Sound;

// The catalogue of named sounds: the active Sound objects on the manager's object and below it
// when the manager is created, in hierarchy order. Fixed from then on.
class SoundManager : public engine::Component {
 public:
  static thread_local SoundManager* _instance;

  std::vector<Sound*> _sounds;

  void Awake() override;
  // Plays "Bg" once the scene's objects exist.
  void Start() override;

  // Plays the first sound of that name that is not busy; nothing when there is none.
  void PlaySound(std::string_view _name);
  // The same through the scene's instance: nothing without a sound manager or for an empty name
  // (an effect or a screen with no sound set).
  static void Play(std::string_view _name);
  // Stops the first sound of that name, busy or not.
  void StopSound(std::string_view _name);
};

}  // namespace game
