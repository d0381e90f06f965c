/*
 * Collects the Sound components under its object at Awake, then starts or stops them by name with
 * a linear search in that order.
 */
#include "game/sound/sound_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/sound/sound.h"

namespace game {

thread_local SoundManager* SoundManager::_instance = nullptr;

void SoundManager::Awake() {
  engine::RegisterInstance(_instance, this);
  _sounds.clear();
  gameObject()->GetComponentsInChildren<Sound>(_sounds);
}

void SoundManager::Start() {
  PlaySound("Bg");
}

void SoundManager::PlaySound(std::string_view _name) {
  for (Sound* sound : _sounds) {
    // With two sounds of one name, the second plays while the first is busy; with both busy the
    // request is dropped.
    if (sound->_isPlaying) continue;
    if (sound->_name == _name) {
      sound->Play();
      return;
    }
  }
}

void SoundManager::Play(std::string_view _name) {
  if (_instance && !_name.empty()) _instance->PlaySound(_name);
}

void SoundManager::StopSound(std::string_view _name) {
  for (Sound* sound : _sounds) {
    if (sound->_name == _name) {
      sound->Stop();
      return;
    }
  }
}

}  // namespace game
