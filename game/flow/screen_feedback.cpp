/*
 * Compares the run's lives, gold and stage with the values of the previous frame and turns the
 * differences into pops, a flash, a banner and sounds. Refresh does it all in a fixed order:
 * compare, store the new values, set the covers and images, then advance the timers. Start first
 * records the normal look of the lives and gold texts, which the pops return to.
 */
#include "game/flow/screen_feedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/stage_enemy_data.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local ScreenFeedback* ScreenFeedback::_instance = nullptr;

void ScreenFeedback::Awake() {
  engine::RegisterInstance(_instance, this);
  _bannerLine.reserve(64);
  Show(_pauseCover, false);
  Show(_offerCover, false);
  Show(_resultCover, false);
  Show(_banner, false);
  if (_lifeFlash) _lifeFlash->alpha = 0.0f;
}

// The base sizes and colours must be taken before the first pop, or an enlarged text would become
// the normal one. Without a UIManager both pops keep a null text and do nothing.
void ScreenFeedback::Start() {
  if (const UIManager* ui = UIManager::_instance) {
    _lifePop = {ui->_lifeValue, ui->_lifeValue ? ui->_lifeValue->fontSize : 0,
                ui->_lifeValue ? ui->_lifeValue->color : engine::Vec3{}, 0.0f};
    _goldPop = {ui->_goldValue, ui->_goldValue ? ui->_goldValue->fontSize : 0,
                ui->_goldValue ? ui->_goldValue->color : engine::Vec3{}, 0.0f};
  }
  if (_stageValue) _stageValue->text.reserve(16);
  StartRoutine(ProcessFeedback());
}

engine::Routine ScreenFeedback::ProcessFeedback() {
  while (true) {
    // Unscaled time, as the scaled clock would hold the effects still during a pause.
    Refresh(GetScene().GetClock().UnscaledDeltaTime());
    co_await engine::NextFrame();
  }
}

bool ScreenFeedback::BannerShown() const {
  return Shown(_banner);
}

void ScreenFeedback::StartPop(Pop& pop, engine::Vec3 color) {
  if (!pop.text) return;
  pop.left = _popSeconds;
  // Scaled from the stored base and not the current size, so pops in quick succession do not add
  // up: a size of 40 goes to 52 each time.
  pop.text->fontSize = static_cast<int>(std::lround(static_cast<float>(pop.baseSize) * _popScale));
  pop.text->color = color;
}

void ScreenFeedback::RunPop(Pop& pop, float seconds) {
  if (!pop.text || pop.left <= 0.0f) return;
  // With 0.35 seconds, the size returns once 0.175 or less is left and the colour at the end. A
  // frame longer than the whole pop ends it at once.
  pop.left -= seconds;
  // Two steps only, large then back: each size is one label to draw.
  if (pop.left <= 0.5f * _popSeconds) pop.text->fontSize = pop.baseSize;
  if (pop.left <= 0.0f) pop.text->color = pop.baseColor;
}

void ScreenFeedback::ShowBanner(int clearedStage) {
  if (!_banner || !_bannerText) return;
  const DataManager* data = DataManager::_instance;
  const StageEnemyData* stage = data ? data->GetStageEnemyData(clearedStage) : nullptr;
  // A stage without data or without a reward gets the line that leaves the gold out.
  if (stage && stage->RewardGold > 0) {
    Strings::FormatInto(_bannerLine, "banner.cleared_gold",
                        {{"stage", clearedStage}, {"gold", stage->RewardGold}});
  } else {
    Strings::FormatInto(_bannerLine, "banner.cleared", {{"stage", clearedStage}});
  }
  _bannerText->text.assign(_bannerLine);
  _bannerLeft = _bannerSeconds;
  Show(_banner, true);
  SoundManager::Play(_stageClearSound);
}

void ScreenFeedback::Refresh(float seconds) {
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const UIManager* ui = UIManager::_instance;
  if (!run || !ui) return;

  const bool running = Shown(ui->_playInfoPanel);
  const bool resultShown = ui->_resultText && Shown(ui->_resultText->gameObject());
  // Both this frame and the last must be in play. Otherwise the jump from the old run's numbers to
  // a new run's starting values would pop and flash as a loss or gain.
  if (running && _seen && _running && !resultShown) {
    if (run->_curLife < _life) {
      StartPop(_lifePop, _lifeLostColor);
      _flashLeft = _flashSeconds;
    } else if (run->_curLife > _life) {
      StartPop(_lifePop, _gainColor);
    }
    if (run->_curGold != _gold) StartPop(_goldPop, run->_curGold > _gold ? _gainColor : _lifeLostColor);
    // `_stage` still holds last frame's value, the stage just cleared: going from 3 to 4 announces
    // 3.
    if (run->_curStage > _stage && !run->_finish) ShowBanner(_stage);
  }
  // Stored after the comparison, and also outside play, so the next frame compares with fresh
  // values.
  _seen = true;
  _running = running;
  _life = run->_curLife;
  _gold = run->_curGold;
  _stage = run->_curStage;

  // The result: its panel in the colours of the outcome, its sound once.
  if (resultShown && !_resultShown) {
    // The outcome is read off the result text, so that text must be exactly the current language's
    // `result.won` for a victory; anything else counts as a defeat.
    const bool victory = ui->_resultText->text == Strings::Get("result.won");
    if (_resultPanel) _resultPanel->color = victory ? _victoryPanelColor : _defeatPanelColor;
    SoundManager::Play(victory ? _victorySound : _defeatSound);
    // A banner still up gives way to the result, and its timer is cleared with it.
    Show(_banner, false);
    _bannerLeft = 0.0f;
  }
  _resultShown = resultShown;

  Show(_resultCover, resultShown);
  Show(_offerCover, Shown(ui->_adChancePanel));
  // The sign only while time stands still: the speed control can set it running under the pause.
  Show(_pauseCover, run->StandsStill() && running && !Shown(ui->_adChancePanel));
  if (_pauseImage) {
    const std::string& want = run->Paused() ? _resumeSprite : _pauseSprite;
    if (_pauseImage->sprite != want) _pauseImage->sprite.assign(want);
  }
  if (_stageValue && ui->_stageTitle && _stageValue->text != ui->_stageTitle->text)
    _stageValue->text.assign(ui->_stageTitle->text);

  RunPop(_lifePop, seconds);
  RunPop(_goldPop, seconds);
  if (_bannerLeft > 0.0f) {
    _bannerLeft -= seconds;
    // Leaving the play screen hides the banner before its time is up.
    if (_bannerLeft <= 0.0f || !running) Show(_banner, false);
  }
  if (_lifeFlash) {
    _flashLeft = std::max(0.0f, _flashLeft - seconds);
    // Fades in a straight line: at 0.225 of 0.45 seconds left, an alpha of 0.4 is down to 0.2. A
    // duration of zero turns the flash off instead of dividing by it.
    _lifeFlash->alpha = _flashSeconds > 0.0f ? _flashAlpha * _flashLeft / _flashSeconds : 0.0f;
  }
}

}  // namespace game
