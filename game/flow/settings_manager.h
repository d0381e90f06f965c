#pragma once

#include <vector>

#include "engine/audio/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"
#include "game/text/language.h"

namespace game {

// The player's settings: music and effects volumes, mute, the motion shown (on unless the player
// asks for reduced motion), the damage numbers over hits (off unless asked for), and resetting the
// best stage (asked once more). Stored with the prefs and applied at once to every sound of the scene. The
// panel opens from the lobby and while the game is paused.
class SettingsManager : public engine::Behaviour {
 public:
  ~SettingsManager() override;

  static thread_local SettingsManager* _instance;
  static constexpr int kStep = 10;  // percent a press changes a volume by
  static constexpr int kDefaultMusic = 80;
  static constexpr int kDefaultEffects = 100;
  // The prefs key of the language chosen, a game::Language's number; absent until one is chosen.
  static constexpr const char* kLanguageKey = "Language";

  engine::GameObject* _settingsBtn = nullptr;
  engine::GameObject* _settingsPanel = nullptr;
  engine::GameObject* _confirmPanel = nullptr;
  engine::Text* _musicText = nullptr;
  engine::Text* _effectsText = nullptr;
  engine::Text* _muteText = nullptr;
  engine::Text* _motionText = nullptr;
  engine::Text* _numbersText = nullptr;
  engine::Text* _languageText = nullptr;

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
  void OnClickedMotion();
  void OnClickedNumbers();
  // Switches to the next language, at once on every text shown.
  void OnClickedLanguage();
  // Shows every text in `language` from now on, and keeps the choice in the prefs.
  void SetLanguage(Language language);
  void OnClickedResetBest();
  void OnClickedConfirmReset();
  void OnClickedCancelReset();

  [[nodiscard]] int MusicVolume() const { return _music; }
  [[nodiscard]] int EffectsVolume() const { return _effects; }
  [[nodiscard]] bool Muted() const { return _muted; }
  // Whether the game shows its motion (walks, bursts, flights, shakes); off is reduced motion.
  [[nodiscard]] bool Motion() const { return _motion; }
  [[nodiscard]] bool DamageNumbers() const { return _numbers; }
  [[nodiscard]] Language GetLanguage() const { return _language; }
  // The motion setting with no settings in the scene: on.
  [[nodiscard]] static bool MotionShown() { return !_instance || _instance->_motion; }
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
  // Every text of the scene again in the current language: the scene's own from their keys, and
  // those the code writes.
  void Relabel();
  // The lobby's settings control shows in the lobby; the panel closes when the lobby or the pause
  // it was opened from is left.
  engine::Routine ProcessButton();

  std::vector<Voice> _voices;
  int _music = kDefaultMusic;
  int _effects = kDefaultEffects;
  bool _muted = false;
  bool _motion = true;
  bool _numbers = false;
  Language _language = Language::English;
};

}  // namespace game
