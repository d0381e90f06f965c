#pragma once

#include <vector>

#include "engine/audio/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"
#include "game/text/language.h"

namespace game {

// The player's settings: music and effects volumes, mute, the motion shown (on unless the player
// asks for reduced motion), the damage numbers over hits (off unless asked for), haptics (on unless
// turned off), the colour-blind palette (off unless asked for), the text size (100, 125 or 150 % of
// every text) and resetting the best stage (asked once more). Stored with the prefs and applied at
// once to every sound of the scene. The panel opens from the lobby and while the game is paused.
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
  engine::Text* _hapticsText = nullptr;
  engine::Text* _paletteText = nullptr;
  engine::Text* _textSizeText = nullptr;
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
  void OnClickedHaptics();
  void OnClickedPalette();
  // The next text size, after the largest the smallest.
  void OnClickedTextSize();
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
  [[nodiscard]] bool Haptics() const { return _haptics; }
  // The pieces, their set icons and the sets' progress drawn in hues further apart.
  [[nodiscard]] bool ColourBlind() const { return _colourBlind; }
  // The haptics setting with no settings in the scene: on.
  [[nodiscard]] static bool HapticsOn() { return !_instance || _instance->_haptics; }
  // The text size in percent: one of kTextSizes.
  [[nodiscard]] int TextSize() const { return _textSize; }
  static constexpr int kTextSizes[] = {100, 125, 150};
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
  // Hands the chosen palette's recolouring to the scene's drawing.
  void ApplyPalette();
  void ApplyTextSize();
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
  bool _haptics = true;
  bool _colourBlind = false;
  int _textSize = 100;
  Language _language = Language::English;
};

}  // namespace game
