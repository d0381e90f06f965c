/*
 * Shows and hides the game's screens and writes their texts when other managers or buttons call
 * in. FinishStage starts a count-down that ends by calling PlayInfoManager's StartStage; the skip
 * button stops it and takes the same last steps at once. Complete and FinishGame write the result
 * and start the routine that leads back to the lobby. _countCor links these paths: a count-down
 * has to be stopped before another begins or the stage is started by hand.
 */
#include "game/flow/ui_manager.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/tile_manager.h"
#include "game/flow/guide_manager.h"
#include "game/flow/mode_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/status_info_view.h"
#include "game/flow/wave_preview.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"
#include "game/text/strings_table.h"

namespace game {

thread_local UIManager* UIManager::_instance = nullptr;

namespace {

void Write(engine::Text* t, std::string_view s) {
  if (t) t->text.assign(s);
}

// The prefix and a plain decimal integer, minus sign included. The texts keep the capacity reserved
// in Awake, so writing them during play does not allocate.
void Write(engine::Text* t, std::string_view prefix, int value) {
  if (!t) return;
  // An int takes at most 11 characters with its sign, so the conversion always fits. No terminator
  // is written; `end` marks where the digits stop.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  t->text.assign(prefix);
  t->text.append(digits, end);
}

// `key`'s text with its {stage} filled, over the text's reserved room.
void WriteStage(engine::Text* t, std::string_view key, int stage) {
  if (t) Strings::FormatInto(t->text, key, {{"stage", stage}});
}

void Reserve(engine::Text* t) {
  if (t) t->text.reserve(32);
}

}  // namespace

void UIManager::Awake() {
  engine::RegisterInstance(_instance, this);
  for (engine::Text* t :
       {_topPlayText, _lifeValue, _goldValue, _nextStagePanel, _countText, _stageTitle, _resultText})
    Reserve(t);
  Show(_countPanel, false);
  Show(_resultText, false);
  Show(_dataErrorText, false);
}

void UIManager::FinishStage() {
  const PlayInfoManager* info = PlayInfoManager::_instance;
  // Without a PlayInfoManager there is no stage to count down to, and nothing starts.
  if (!info) return;
  // What the coming wave holds, for the player to plan with.
  if (WavePreview::_instance) WavePreview::_instance->Show(info->_curStage);
  _countCor = StartRoutine(ProcessCountDown(info->_curStage, info->_readyCountSec));
}

void UIManager::RestartCountDown() {
  // Stopped first, as two count-downs side by side would each start the stage.
  StopRoutine(_countCor);
  FinishStage();
}

engine::Routine UIManager::ProcessCountDown(int _stage, int _sec) {
  Show(_countPanel, true);
  int count = _sec;
  WriteStage(_nextStagePanel, "count.next_stage", _stage);
  Write(_countText, "", count);
  Show(_stagePanel, false);
  Write(_stageTitle, "", _stage);
  // From 3 the text shows 3, 2 and 1 for a second each, and the stage starts after the third wait.
  // From 0 or less there is no wait at all.
  if (count >= 1) {
    do {
      Write(_countText, "", count);
      co_await engine::WaitSeconds(1.0f);
      --count;
    } while (count > 0);
  }
  Show(_countPanel, false);
  if (PlayInfoManager::_instance) PlayInfoManager::_instance->StartStage();
  Show(_stagePanel, true);
}

void UIManager::OnClickedSkipCount() {
  SoundManager::Play("Click");
  // Left running, the count-down would reach its end and start the stage a second time.
  if (_countCor.IsSet()) StopRoutine(_countCor);
  Show(_countPanel, false);
  // The same ending as in ProcessCountDown; a change to one belongs in the other too.
  if (PlayInfoManager::_instance) PlayInfoManager::_instance->StartStage();
  Show(_stagePanel, true);
}

// Swaps the lobby's widgets for the run's; ProcessSetLobby swaps them back, and its LobbyShown
// answers the LobbyLeft here.
void UIManager::PlayGame() {
  Show(_topPlayPanel, false);
  Show(_playBtn, false);
  Show(_playInfoPanel, true);
  if (RunStatsView::_instance) RunStatsView::_instance->LobbyLeft();
}

void UIManager::SetPlayInfo() {
  const PlayInfoManager* info = PlayInfoManager::_instance;
  if (!info) return;
  Write(_lifeValue, "", info->_curLife);
  Write(_goldValue, "", info->_curGold);
}

void UIManager::Complete() {
  Write(_resultText, Strings::Get("result.won"));
  StartRoutine(ProcessSetLobby());
}

void UIManager::FinishGame() {
  // A count-down still running must not start a stage after the run is lost.
  StopAllRoutines();
  Write(_resultText, Strings::Get("result.lost"));
  // Must come after StopAllRoutines, which would otherwise stop this routine as well.
  StartRoutine(ProcessSetLobby());
}

engine::Routine UIManager::ProcessSetLobby() {
  Show(_stagePanel, false);
  Show(_countPanel, false);
  Show(_resultText, true);
  // The result stays up for three seconds with the run's info still showing. TileManager is told
  // after the wait but before the play button returns, so its work comes ahead of a new run
  // started from that button.
  co_await engine::WaitSeconds(3.0f);
  if (TileManager::_instance) TileManager::_instance->FinishGame();
  Show(_resultText, false);
  Show(_playInfoPanel, false);
  Show(_playBtn, true);
  Show(_topPlayPanel, true);
  if (RunStatsView::_instance) RunStatsView::_instance->LobbyShown();
}

void UIManager::OpenAdChance() {
  Show(_adChancePanel, true);
}

void UIManager::CloseAdChange() {
  SoundManager::Play("Click");
  Show(_adChancePanel, false);
  GetScene().GetClock().SetTimeScale(1.0f);
  // Lives still at 0 or less end the run; after a reward this changes nothing.
  if (PlayInfoManager::_instance) {
    PlayInfoManager::_instance->AdOfferAnswered();
    PlayInfoManager::_instance->SpendLife(0);
  }
}

// Unlike CloseAdChange, this leaves the time scale and the run alone.
void UIManager::HideAdChance() {
  Show(_adChancePanel, false);
}

void UIManager::ActiveSellPiece() {
  // The selling area and the picker's control take turns: InactiveSellPiece does the exact
  // reverse.
  Show(_sellPieceObj, true);
  Show(_showPickerObj, false);
}

void UIManager::InactiveSellPiece() {
  Show(_sellPieceObj, false);
  Show(_showPickerObj, true);
}

void UIManager::PlaySpeed(int _curSpeed) {
  SoundManager::Play("Click");
  // Speeds 1 to 3 map to sprites 0 to 2. Another speed keeps the image as it is, though the click
  // has already sounded, and so does a sprite list too short for the speed.
  if (_curSpeed < 1 || _curSpeed > 3) return;
  const auto i = static_cast<std::size_t>(_curSpeed - 1);
  if (_playSpeedImage && i < _playSpeedSprites.size()) _playSpeedImage->sprite = _playSpeedSprites[i];
}

void UIManager::ShowDataErrors(const std::vector<std::string>& errors) {
  if (!_dataErrorText) return;
  std::string& text = _dataErrorText->text;
  text = Strings::Get("lobby.data_not_loaded");
  // The errors themselves name files and members: they stay as the loader wrote them.
  for (std::size_t i = 0; i < errors.size() && i < kShownDataErrors; ++i) text += "\n" + errors[i];
  // With 8 errors, 5 are listed and the last line counts the other 3.
  if (errors.size() > kShownDataErrors)
    text += "\n" + Strings::Format("lobby.data_errors_more",
                                   {{"count", static_cast<int>(errors.size() - kShownDataErrors)}});
  Show(_playBtn, false);
  Show(_dataErrorText, true);
}

void UIManager::HideDataErrors() {
  // With no errors showing there is nothing to undo, and the play button must not be touched.
  if (!_dataErrorText || !_dataErrorText->gameObject()->ActiveSelf()) return;
  Show(_dataErrorText, false);
  // Play comes back only in the lobby: during a run's end it returns with the lobby.
  if (_topPlayPanel && _topPlayPanel->ActiveSelf()) Show(_playBtn, true);
}

// Runs after Strings has switched. The views with texts of their own are told in turn, and the
// result comes last because finding it leaves the method.
void UIManager::Relabel() {
  SetHighestScore();
  if (RunSaveManager* saves = RunSaveManager::_instance) saves->RelabelContinue();
  if (GuideManager* guide = GuideManager::_instance) guide->Relabel();
  if (StatusInfoView* status = StatusInfoView::_instance) status->Relabel();
  if (RunStatsView* stats = RunStatsView::_instance) stats->Relabel();
  if (const PlayInfoManager* info = PlayInfoManager::_instance; info && info->InRun() && _nextStagePanel)
    WriteStage(_nextStagePanel, "count.next_stage", info->_curStage);
  // The result keeps its meaning: whichever language wrote it.
  if (const StringsTable* table = Strings::Table(); table && _resultText) {
    // The widget's text is compared with both results in every language, since it was written
    // before the switch. A match tells which result it is, and that one is written in the current
    // language; a text that matches neither stays.
    for (const char* key : {"result.won", "result.lost"})
      for (Language l : kLanguages)
        if (const std::string* t = table->Find(l, key); t && *t == _resultText->text) {
          _resultText->text = Strings::Get(key);
          return;
        }
  }
}

// Reads the store on each call, so it shows whatever was stored last; a best never stored reads as
// 0.
void UIManager::SetHighestScore() {
  // The best of the mode the lobby has chosen; the campaign's without a chooser.
  if (const ModeManager* modes = ModeManager::_instance) {
    if (_topPlayText)
      _topPlayText->text = modes->BestText(GetScene().GetStore().GetInt(modes->ChosenBestKey(), 0));
    return;
  }
  WriteStage(_topPlayText, "lobby.top_stage", GetScene().GetStore().GetInt("HighestScore", 0));
}

}  // namespace game
