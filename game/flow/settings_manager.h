#pragma once

#include <vector>

#include "engine/audio/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

// The player's settings: music and effects volumes, mute, and resetting the best stage (asked once
// more). Stored with the prefs and applied at once to every sound of the scene. The panel opens from
// the lobby and while the game is paused.
class SettingsManager : public engine::Behaviour {
 public:
  static thread_local SettingsManager* _instance;
  static constexpr int kStep = 10;  // percent a press changes a volume by
  static constexpr int kDefaultMusic = 80;
  static constexpr int kDefaultEffects = 100;

  engine::GameObject* _settingsBtn = nullptr;
  engine::GameObject* _settingsPanel = nullptr;
  engine::GameObject* _confirmPanel = nullptr;
  engine::Text* _musicText = nullptr;
  engine::Text* _effectsText = nullptr;
  engine::Text* _muteText = nullptr;

  void Awake() override;
  // Once every sound exists: applies the stored settings to each of them.
  void Start() override;

  void OnClickedSettings();
  void OnClickedCloseSettings();
  void OnClickedMusicUp();
  void OnClickedMusicDown();
  void OnClickedEffectsUp();
  void OnClickedEffectsDown();
  void OnClickedMute();
  void OnClickedResetBest();
  void OnClickedConfirmReset();
  void OnClickedCancelReset();

  [[nodiscard]] int MusicVolume() const { return _music; }
  [[nodiscard]] int EffectsVolume() const { return _effects; }
  [[nodiscard]] bool Muted() const { return _muted; }
  // The volume the background loop plays at now, 0 to 1.
  [[nodiscard]] float BackgroundVolume() const;

 private:
  struct Voice {
    engine::AudioSource* source;
    bool music;
  };

  void Change(int& volume, int by, const char* key);
  void Apply();
  void WriteTexts();
  // The lobby's settings control shows in the lobby; the panel closes when the lobby or the pause
  // it was opened from is left.
  engine::Routine ProcessButton();

  std::vector<Voice> _voices;
  int _music = kDefaultMusic;
  int _effects = kDefaultEffects;
  bool _muted = false;
};

}  // namespace game
