#include "game/flow/settings_manager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_palette.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/flow/colour_blind_palette.h"
#include "game/flow/mode_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

thread_local SettingsManager* SettingsManager::_instance = nullptr;

namespace {
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr const char* kMuteKey = "Mute";
constexpr const char* kMotionKey = "Motion";
constexpr const char* kNumbersKey = "DamageNumbers";
constexpr const char* kHapticsKey = "Haptics";
constexpr const char* kPaletteKey = "ColourBlindPalette";
constexpr const char* kTextSizeKey = "TextSize";
constexpr const char* kHighestScoreKey = "HighestScore";

// A setting that did not reach the file stays for this session; the player is told why.
void Store(engine::Scene& scene, const char* key, int value) {
  engine::KeyValueStore& store = scene.GetStore();
  store.SetInt(key, value);
  if (!store.LastError().empty()) scene.GetLog().Error(store.LastError());
}

// The background loop is the music; every other sound is an effect.
bool IsMusic(const engine::AudioSource& s) {
  return s.clip == "Sounds/Bg" || s.Label() == "Bg";
}
}  // namespace

void SettingsManager::Awake() {
  engine::RegisterInstance(_instance, this);
  Show(_settingsPanel, false);
  Show(_confirmPanel, false);
}

void SettingsManager::Start() {
  engine::KeyValueStore& store = GetScene().GetStore();
  _music = std::clamp(store.GetInt(kMusicKey, kDefaultMusic), 0, 100);
  _effects = std::clamp(store.GetInt(kEffectsKey, kDefaultEffects), 0, 100);
  _muted = store.GetInt(kMuteKey, 0) != 0;
  _motion = store.GetInt(kMotionKey, 1) != 0;
  _numbers = store.GetInt(kNumbersKey, 0) != 0;
  _haptics = store.GetInt(kHapticsKey, 1) != 0;
  _colourBlind = store.GetInt(kPaletteKey, 0) != 0;
  // A stored size that is not one of ours (an edited file) is the default.
  const int size = store.GetInt(kTextSizeKey, kTextSizes[0]);
  _textSize = std::find(std::begin(kTextSizes), std::end(kTextSizes), size) != std::end(kTextSizes)
                  ? size
                  : kTextSizes[0];
  ApplyTextSize();
  engine::Scene& scene = GetScene();
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    for (const auto& c : scene.ObjectAt(i)->Components()) {
      if (auto* source = engine::GameObject::As<engine::AudioSource>(c.get()))
        _voices.push_back({source, IsMusic(*source)});
    }
  }
  Apply();
  ApplyPalette();
  WriteTexts();
  StartRoutine(ProcessButton());
}

float SettingsManager::BackgroundVolume() const {
  for (const Voice& v : _voices)
    if (v.music) return v.source->volume * v.source->mix;
  return 0.0f;
}

void SettingsManager::Apply() {
  const float music = _muted ? 0.0f : static_cast<float>(_music) / 100.0f;
  const float effects = _muted ? 0.0f : static_cast<float>(_effects) / 100.0f;
  for (const Voice& v : _voices) v.source->mix = v.music ? music : effects;
}

void SettingsManager::WriteTexts() {
  if (_musicText) _musicText->text = std::to_string(_music) + "%";
  if (_effectsText) _effectsText->text = std::to_string(_effects) + "%";
  if (_muteText) _muteText->text = _muted ? "Sound: off" : "Sound: on";
  if (_motionText) _motionText->text = _motion ? "Reduced motion: off" : "Reduced motion: on";
  if (_numbersText) _numbersText->text = _numbers ? "Damage numbers: on" : "Damage numbers: off";
  if (_hapticsText) _hapticsText->text = _haptics ? "Vibration: on" : "Vibration: off";
  if (_paletteText)
    _paletteText->text = _colourBlind ? "Colour-blind palette: on" : "Colour-blind palette: off";
  if (_textSizeText) _textSizeText->text = "Text size: " + std::to_string(_textSize) + "%";
}

void SettingsManager::ApplyTextSize() {
  GetScene().GetUI().SetTextPercent(_textSize);
}

void SettingsManager::Change(int& volume, int by, const char* key) {
  SoundManager::Play("Click");
  volume = std::clamp(volume + by, 0, 100);
  Store(GetScene(), key, volume);
  Apply();
  WriteTexts();
}

void SettingsManager::OnClickedSettings() {
  SoundManager::Play("Click");
  Show(_confirmPanel, false);
  Show(_settingsPanel, true);
}

void SettingsManager::OnClickedCloseSettings() {
  SoundManager::Play("Click");
  Show(_confirmPanel, false);
  Show(_settingsPanel, false);
}

void SettingsManager::OnClickedMusicUp() {
  Change(_music, kStep, kMusicKey);
}
void SettingsManager::OnClickedMusicDown() {
  Change(_music, -kStep, kMusicKey);
}
void SettingsManager::OnClickedEffectsUp() {
  Change(_effects, kStep, kEffectsKey);
}
void SettingsManager::OnClickedEffectsDown() {
  Change(_effects, -kStep, kEffectsKey);
}

void SettingsManager::OnClickedMute() {
  _muted = !_muted;
  Store(GetScene(), kMuteKey, _muted ? 1 : 0);
  Apply();
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::OnClickedMotion() {
  _motion = !_motion;
  Store(GetScene(), kMotionKey, _motion ? 1 : 0);
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::OnClickedNumbers() {
  _numbers = !_numbers;
  Store(GetScene(), kNumbersKey, _numbers ? 1 : 0);
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::OnClickedHaptics() {
  _haptics = !_haptics;
  Store(GetScene(), kHapticsKey, _haptics ? 1 : 0);
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::OnClickedTextSize() {
  const int* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), _textSize);
  _textSize = at + 1 < std::end(kTextSizes) ? at[1] : kTextSizes[0];
  Store(GetScene(), kTextSizeKey, _textSize);
  ApplyTextSize();
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::OnClickedPalette() {
  _colourBlind = !_colourBlind;
  Store(GetScene(), kPaletteKey, _colourBlind ? 1 : 0);
  ApplyPalette();
  WriteTexts();
  SoundManager::Play("Click");
}

void SettingsManager::ApplyPalette() {
  engine::Scene& scene = GetScene();
  if (!_colourBlind) {
    scene.GetPalette().Clear();
    return;
  }
  std::string error;
  if (!ColourBlindPalette::Apply(scene, error)) scene.GetLog().Error(error);
}

void SettingsManager::OnClickedResetBest() {
  SoundManager::Play("Click");
  Show(_confirmPanel, true);
}

void SettingsManager::OnClickedConfirmReset() {
  SoundManager::Play("Click");
  // The player's own reset: the one way the best stage goes down. It is the best the lobby shows,
  // the chosen mode's.
  const ModeManager* modes = ModeManager::_instance;
  Store(GetScene(), modes ? modes->ChosenBestKey().c_str() : kHighestScoreKey, 0);
  if (UIManager::_instance) UIManager::_instance->SetHighestScore();
  Show(_confirmPanel, false);
}

void SettingsManager::OnClickedCancelReset() {
  SoundManager::Play("Click");
  Show(_confirmPanel, false);
}

engine::Routine SettingsManager::ProcessButton() {
  while (true) {
    const PlayInfoManager* run = PlayInfoManager::_instance;
    const UIManager* ui = UIManager::_instance;
    const bool lobby = ui && ui->_playBtn && ui->_playBtn->ActiveInHierarchy();
    const bool paused = run && run->InRun() && run->StandsStill();
    // The lobby's control; the paused sign carries its own.
    Show(_settingsBtn, lobby);
    // Leaving the pause (or starting a run) closes the panel with it.
    if (!lobby && !paused) {
      Show(_settingsPanel, false);
      Show(_confirmPanel, false);
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
