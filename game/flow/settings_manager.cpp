/*
 * Keeps the player's settings in step between the members here, the scene's store and whatever
 * shows or plays them. Awake settles the language before any Start writes a text; Start then reads
 * and checks the other values, gathers the scene's audio sources and applies everything. From then
 * on a press on a setting changes its member, stores it, applies it where there is something to
 * apply, and rewrites the labels. A routine that runs every frame ties the settings control and
 * the panels to the lobby and the pause.
 */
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
#include "game/text/scene_texts.h"
#include "game/text/strings.h"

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

// A setting that did not reach the file stays for this session; the player is told why.
void Store(engine::Scene& scene, const char* key, int value) {
  // Settings are stored as ints: percentages as they are, flags as 0 or 1, the language as its
  // number.
  engine::KeyValueStore& store = scene.GetStore();
  store.SetInt(key, value);
  if (!store.LastError().empty()) scene.GetLog().Error(store.LastError());
}

// The background loop is the music; every other sound is an effect.
bool IsMusic(const engine::AudioSource& s) {
  // Either match is enough, so a source with another clip still counts as music when its label is
  // "Bg".
  return s.clip == "Sounds/Bg" || s.Label() == "Bg";
}
}  // namespace

SettingsManager::~SettingsManager() {
  // The next scene on this thread starts from English unless its own settings say otherwise.
  Strings::SetLanguage(Language::English);
}

void SettingsManager::Awake() {
  engine::RegisterInstance(_instance, this);
  // Before any Start writes a text: the stored choice, else the system's language at first start.
  const int stored = GetScene().GetStore().GetInt(kLanguageKey, -1);
  // The lower bound is tested before the cast, which would turn the -1 of an absent key into a
  // huge index. The system's language is used here but not stored, so it is asked for again next
  // time until a choice is stored.
  _language = stored >= 0 && stored < static_cast<int>(kLanguages.size())
                  ? kLanguages[static_cast<std::size_t>(stored)]
                  : Strings::SystemLanguage();
  Strings::SetLanguage(_language);
  Show(_settingsPanel, false);
  Show(_confirmPanel, false);
}

void SettingsManager::Start() {
  engine::KeyValueStore& store = GetScene().GetStore();
  // A stored number can be anything, so it is clamped: 250 becomes 100 and -5 becomes 0, which
  // keeps the mix made from it within 0 to 1.
  _music = std::clamp(store.GetInt(kMusicKey, kDefaultMusic), 0, 100);
  _effects = std::clamp(store.GetInt(kEffectsKey, kDefaultEffects), 0, 100);
  _muted = store.GetInt(kMuteKey, 0) != 0;
  // Motion and haptics are on when nothing is stored; mute, damage numbers and the palette are
  // off. Any number but 0 reads as true.
  _motion = store.GetInt(kMotionKey, 1) != 0;
  _numbers = store.GetInt(kNumbersKey, 0) != 0;
  _haptics = store.GetInt(kHapticsKey, 1) != 0;
  _colourBlind = store.GetInt(kPaletteKey, 0) != 0;
  // A stored size that is not one of ours (an edited file) is the default.
  const int size = store.GetInt(kTextSizeKey, kTextSizes[0]);
  // OnClickedTextSize looks the current size up in kTextSizes, so _textSize must be one of them
  // from here on. A stored 110 gives 100.
  _textSize = std::find(std::begin(kTextSizes), std::end(kTextSizes), size) != std::end(kTextSizes)
                  ? size
                  : kTextSizes[0];
  ApplyTextSize();
  engine::Scene& scene = GetScene();
  // The list is built once and holds plain pointers. A source added to the scene later is not
  // reached by Apply, and whether a source is music is decided here and not looked at again.
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    for (const auto& c : scene.ObjectAt(i)->Components()) {
      if (auto* source = engine::GameObject::As<engine::AudioSource>(c.get()))
        _voices.push_back({source, IsMusic(*source)});
    }
  }
  Apply();
  ApplyPalette();
  SceneTexts::Fill(scene);
  // After Fill, as in Relabel, so that the labels carrying a value are written last.
  WriteTexts();
  StartRoutine(ProcessButton());
}

float SettingsManager::BackgroundVolume() const {
  // The first music source stands for the loop. A source volume of 0.5 with music at 80 gives 0.5
  // * 0.8 = 0.4; with no music source the answer is 0.
  for (const Voice& v : _voices)
    if (v.music) return v.source->volume * v.source->mix;
  return 0.0f;
}

void SettingsManager::Apply() {
  // Mute only brings the mix to 0. _music and _effects keep their numbers, so unmuting returns to
  // the same volumes. The source's own volume is left alone: the setting is a separate factor.
  const float music = _muted ? 0.0f : static_cast<float>(_music) / 100.0f;
  const float effects = _muted ? 0.0f : static_cast<float>(_effects) / 100.0f;
  for (const Voice& v : _voices) v.source->mix = v.music ? music : effects;
}

void SettingsManager::WriteTexts() {
  // All the labels are written again whichever setting changed, and a label the scene does not
  // have is skipped.
  if (_musicText) _musicText->text = Strings::Format("settings.volume", {{"percent", _music}});
  if (_effectsText) _effectsText->text = Strings::Format("settings.volume", {{"percent", _effects}});
  if (_muteText) _muteText->text = Strings::Get(_muted ? "settings.sound_off" : "settings.sound_on");
  if (_motionText) _motionText->text = Strings::Get(_motion ? "settings.motion_off" : "settings.motion_on");
  if (_numbersText)
    _numbersText->text = Strings::Get(_numbers ? "settings.numbers_on" : "settings.numbers_off");
  // The language's name is itself looked up in the current language, so Strings must have been
  // switched before this runs.
  if (_languageText)
    _languageText->text = Strings::Format("settings.language", {{"language", Strings::Get("language.name")}});
  if (_hapticsText)
    _hapticsText->text = Strings::Get(_haptics ? "settings.haptics_on" : "settings.haptics_off");
  if (_paletteText)
    _paletteText->text = Strings::Get(_colourBlind ? "settings.palette_on" : "settings.palette_off");
  if (_textSizeText) _textSizeText->text = Strings::Format("settings.text_size", {{"percent", _textSize}});
}

void SettingsManager::ApplyTextSize() {
  // The UI system holds the percentage for everyone; TextSizeLayout reads it back from there each
  // frame.
  GetScene().GetUI().SetTextPercent(_textSize);
}

// `volume` refers to _music or _effects itself, so the clamped result lands in the member before
// Apply and WriteTexts read it. A press at the end of the range stays there: 95 + 10 gives 100,
// and so does 100 + 10.
void SettingsManager::Change(int& volume, int by, const char* key) {
  SoundManager::Play("Click");
  volume = std::clamp(volume + by, 0, 100);
  Store(GetScene(), key, volume);
  Apply();
  WriteTexts();
}

void SettingsManager::OnClickedSettings() {
  SoundManager::Play("Click");
  // The question is hidden first, so the panel does not open with an old one still waiting.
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
  // The click is asked for after Apply, once the new mixes are set.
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
  // Steps from 100 to 125 to 150; there at + 1 is the end of the array, so the next press gives
  // 100 again.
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
  // Off needs no more than an empty palette. When the palette cannot be applied, the reason is
  // logged and the setting stays on, here and in the store.
  if (!_colourBlind) {
    scene.GetPalette().Clear();
    return;
  }
  std::string error;
  if (!ColourBlindPalette::Apply(scene, error)) scene.GetLog().Error(error);
}

void SettingsManager::OnClickedLanguage() {
  // The language's number serves as its index in kLanguages, here and in Awake, so the enum and
  // the array must keep the same order. After the last language comes the first.
  SetLanguage(kLanguages[(static_cast<std::size_t>(_language) + 1) % kLanguages.size()]);
  SoundManager::Play("Click");
}

void SettingsManager::SetLanguage(Language language) {
  _language = language;
  Store(GetScene(), kLanguageKey, static_cast<int>(_language));
  // Strings switches before Relabel, which takes every text from it.
  Strings::SetLanguage(_language);
  Relabel();
}

void SettingsManager::Relabel() {
  SceneTexts::Fill(GetScene());
  WriteTexts();
  // UIManager passes the change on to the other views that write texts of their own.
  if (UIManager* ui = UIManager::_instance) ui->Relabel();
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
  // Without a mode manager the key is PlayInfoManager's own.
  Store(GetScene(), modes ? modes->ChosenBestKey().c_str() : PlayInfoManager::kHighestScoreKey, 0);
  // SetHighestScore reads the store again, so the 0 must already be written.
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
    // The lobby is recognised by its play button being active, so whatever hides that button also
    // hides the settings control.
    const bool lobby = ui && ui->_playBtn && ui->_playBtn->ActiveInHierarchy();
    // Standing still counts as a pause only during a run.
    const bool paused = run && run->InRun() && run->StandsStill();
    // The lobby's control; the paused sign carries its own.
    Show(_settingsBtn, lobby);
    // Leaving the pause (or starting a run) closes the panel with it.
    if (!lobby && !paused) {
      // Repeated every frame outside the lobby and the pause, so a panel opened there is gone at
      // the next pass.
      Show(_settingsPanel, false);
      Show(_confirmPanel, false);
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
