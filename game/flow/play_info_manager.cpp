#include "game/flow/play_info_manager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "game/board/tile_manager.h"
#include "game/data/data_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/guide_manager.h"
#include "game/flow/haptic_cue.h"
#include "game/flow/mode_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/synergy/synergy_manager.h"

namespace game {

namespace {
// Gold and lives stop at the ends of int instead of wrapping round.
int SaturatingAdd(int value, long long delta) {
  return static_cast<int>(std::clamp(static_cast<long long>(value) + delta, static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}
}  // namespace

thread_local PlayInfoManager* PlayInfoManager::_instance = nullptr;

void PlayInfoManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

void PlayInfoManager::PlayGame() {
  const ModeManager* modes = ModeManager::_instance;
  PlayGame(modes ? modes->Chosen() : RunMode::Normal, modes ? modes->Today() : std::string());
}

void PlayInfoManager::PlayGame(RunMode mode, const std::string& date) {
  if (!TablesLoaded(mode)) return;
  UIManager* ui = UIManager::_instance;

  _mode = mode;
  _dailyDate = mode == RunMode::Daily ? date : std::string();
  if (DataManager::_instance) DataManager::_instance->SetRunMode(mode);
  // Every player's Daily of one day meets the same offers: the draws start from the day's seed.
  if (mode == RunMode::Daily) GetScene().GetRandom().Seed(DailySeed(_dailyDate));

  _inRun = true;
  ResetStats();
  _curLife = 10;
  _curStage = 1;
  _curGold = 5;
  _curPlaySpeed = 1;
  SetTimeScale(1.0f);
  if (ui) ui->PlaySpeed(1);
  _adChance = true;
  CloseAdOffer();
  _playing = false;
  _finish = false;
  if (ui) {
    ui->PlayGame();
    ui->SetPlayInfo();
  }
  if (PieceManager::_instance) PieceManager::_instance->PlayGame();
  if (PiecePickerManager::_instance) PiecePickerManager::_instance->PlayGame();
  if (PieceUpgradeManager::_instance) PieceUpgradeManager::_instance->PlayGame();
  if (TileManager::_instance) TileManager::_instance->PlayGame();
  // With a count-down of 0 seconds the stage starts inside this call, before the synergy reset.
  if (ui) ui->FinishStage();
  if (SynergyManager::_instance) SynergyManager::_instance->ResetSynergyData();
  if (RunSaveManager::_instance) RunSaveManager::_instance->SaveRun();
}

void PlayInfoManager::RestoreRun(int life, int stage, int gold, int playSpeed, bool paused, bool adChance,
                                 float timeScale) {
  _curLife = life;
  _curStage = stage;
  _curGold = gold;
  _curPlaySpeed = playSpeed;
  _paused = paused;
  _adChance = adChance;
  SetTimeScale(timeScale);
  if (UIManager* ui = UIManager::_instance) {
    ui->PlaySpeed(playSpeed);
    ui->SetPlayInfo();
    ui->RestartCountDown();
  }
}

void PlayInfoManager::StartStage() {
  if (_finish) return;
  _playing = true;
  if (SynergyManager::_instance) _stats.StageStarted(SynergyManager::_instance->Flags());
  if (PiecePickerManager::_instance) PiecePickerManager::_instance->ClosePickerPanel();
  if (PieceManager::_instance) PieceManager::_instance->StartStage();
  if (EnemyManager::_instance) EnemyManager::_instance->StartStage();
}

void PlayInfoManager::ReadyNextState() {
  if (_finish) return;
  if (DataManager::_instance) {
    if (const StageEnemyData* stage = DataManager::_instance->GetStageEnemyData(_curStage))
      AddGold(stage->RewardGold);
  }
  _curStage += 1;
  _stats.SetStagesCleared(_curStage - 1);
  if (_curStage > StageCount()) {
    Complete();
    return;
  }
  _playing = false;
  if (PiecePickerManager::_instance) {
    PiecePickerManager::_instance->OpenPickerPanel();
    PiecePickerManager::_instance->RefreshPieceItem();
  }
  if (PieceManager::_instance) PieceManager::_instance->FinishStage();
  if (UIManager* ui = UIManager::_instance) {
    ui->SetPlayInfo();
    ui->FinishStage();
  }
  if (RunSaveManager::_instance) RunSaveManager::_instance->SaveRun();
}

void PlayInfoManager::Complete() {
  GetScene().GetLog().Write("Complete");
  if (RunStatsView::_instance) RunStatsView::_instance->RunEnded(true);
  if (PiecePickerManager::_instance) PiecePickerManager::_instance->FinishGame();
  if (UIManager::_instance) UIManager::_instance->Complete();
  EndRun();
}

void PlayInfoManager::Fail() {
  _finish = true;
  GetScene().GetLog().Write("Fail");
  if (RunStatsView::_instance) RunStatsView::_instance->RunEnded(false);
  if (PiecePickerManager::_instance) PiecePickerManager::_instance->FinishGame();
  if (EnemyManager::_instance) EnemyManager::_instance->FinishGame();
  if (UIManager::_instance) UIManager::_instance->FinishGame();
  EndRun();
}

// What victory and defeat both do once their screens are set up, in this order.
void PlayInfoManager::EndRun() {
  _inRun = false;
  // An offer still waiting belongs to the run that is over.
  CloseAdOffer();
  if (PieceManager::_instance) PieceManager::_instance->FinishGame();
  if (PieceUpgradeManager::_instance) PieceUpgradeManager::_instance->StopAllRoutines();
  if (SynergyManager::_instance) SynergyManager::_instance->ResetSynergyData();
  UpdateHighestScore();
  ResetPlaySpeed();
  if (RunSaveManager::_instance) RunSaveManager::_instance->DeleteSave();
}

void PlayInfoManager::AddGold(int _g) {
  _stats.EarnGold(_g);
  _curGold = SaturatingAdd(_curGold, _g);
  if (UIManager::_instance) UIManager::_instance->SetPlayInfo();
}

void PlayInfoManager::SpendGold(int _g) {
  _stats.SpendGold(_g);
  _curGold = SaturatingAdd(_curGold, -static_cast<long long>(_g));
  if (UIManager::_instance) UIManager::_instance->SetPlayInfo();
}

void PlayInfoManager::AddLife(int _life) {
  _curLife = SaturatingAdd(_curLife, _life);
  if (UIManager::_instance) UIManager::_instance->SetPlayInfo();
}

void PlayInfoManager::SpendLife(int _life) {
  _stats.LoseLives(_curStage, _life);
  _curLife = SaturatingAdd(_curLife, -static_cast<long long>(_life));
  if (_life > 0) PlayHaptic(GetScene(), HapticCue::LifeLost);
  if (UIManager::_instance) UIManager::_instance->SetPlayInfo();
  if (_curLife > 0) return;
  if (_adOfferOpen) return;
  if (!_adChance) {
    Fail();
    return;
  }
  _adChance = false;
  _adOfferOpen = true;
  GetScene().GetLog().Write("광고 찬스 화면");
  if (UIManager::_instance) UIManager::_instance->OpenAdChance();
  // The game stands still while the offer is shown.
  SetTimeScale(0.0f);
}

void PlayInfoManager::OnClickedPlaySpeed() {
  // While the offer waits, only its answer moves the run: the game stays frozen. So it does while
  // a guide's step waits for the player.
  if (_adOfferOpen || GuideHoldsTime()) return;
  if (_curPlaySpeed == 2) {
    _curPlaySpeed = 1;
    SetTimeScale(1.0f);
    if (UIManager::_instance) UIManager::_instance->PlaySpeed(1);
  } else if (_curPlaySpeed == 1) {
    _curPlaySpeed = 2;
    SetTimeScale(2.0f);
    if (UIManager::_instance) UIManager::_instance->PlaySpeed(2);
  }
}

void PlayInfoManager::OnClickedPause() {
  if (_adOfferOpen || GuideHoldsTime()) return;
  if (_paused) {
    SetTimeScale(static_cast<float>(_curPlaySpeed));
    _paused = false;
  } else {
    SetTimeScale(0.0f);
    _paused = true;
  }
}

void PlayInfoManager::HoldStill() {
  if (_adOfferOpen) return;
  // Time stands already; the pause is the player's and stays when the guide gives time back.
  if (GuideHoldsTime()) {
    _paused = true;
    return;
  }
  SetTimeScale(0.0f);
  _paused = true;
}

bool PlayInfoManager::GuideHoldsTime() {
  return GuideManager::_instance && GuideManager::_instance->HoldsTime();
}

bool PlayInfoManager::StandsStill() const {
  return _paused && GetScene().GetClock().TimeScale() == 0.0f;
}

bool PlayInfoManager::TablesLoaded(RunMode mode) {
  const DataManager* data = DataManager::_instance;
  if (data && data->ModeLoaded(mode)) return true;
  engine::Log& log = GetScene().GetLog();
  if (data && data->Loaded()) {
    log.Write("PlayGame refused: the tables of " + std::string(RunModeTitle(mode)) + " did not load");
    for (const std::string& e : data->ModeErrors(mode)) log.Write(e);
    return false;
  }
  log.Write("PlayGame refused: the data tables did not load");
  if (data)
    for (const std::string& e : data->LoadErrors()) log.Write(e);
  return false;
}

void PlayInfoManager::ResetStats() {
  std::vector<std::string> kinds;
  if (const DataManager* data = DataManager::_instance)
    for (const PieceData& p : data->_pieceDataList) kinds.push_back(p.PieceIdx);
  _stats.Reset(kinds, StageCount());
}

int PlayInfoManager::StageCount() const {
  if (!DataManager::_instance) return 0;
  return DataManager::_instance->StageCount();
}

void PlayInfoManager::UpdateHighestScore() {
  engine::KeyValueStore& store = GetScene().GetStore();
  // The value stored now: a second game may have raised it, or the player reset it there.
  store.Refresh();
  // Each mode keeps its own best; the Daily's is its day's.
  const std::string key =
      _mode == RunMode::Normal ? std::string(kHighestScoreKey) : ModeManager::BestKey(_mode, _dailyDate);
  const int score = ModeManager::Score(_mode, _curStage);
  // Only ever raises the stored value; an equal old value is written again and the lobby refreshed.
  if (store.GetInt(key, 0) <= score) {
    // Raised, never set: a better stage a second game stored meanwhile stays.
    store.RaiseInt(key, score);
    // The run goes on; the file keeps its old value, and the player is told why.
    if (!store.LastError().empty()) GetScene().GetLog().Error(store.LastError());
    if (UIManager::_instance) UIManager::_instance->SetHighestScore();
  }
}

void PlayInfoManager::ResetPlaySpeed() {
  _curPlaySpeed = 1;
  SetTimeScale(1.0f);
  if (UIManager::_instance) UIManager::_instance->PlaySpeed(1);
}

void PlayInfoManager::CloseAdOffer() {
  _adOfferOpen = false;
  if (UIManager::_instance) UIManager::_instance->HideAdChance();
}

void PlayInfoManager::SetTimeScale(float scale) {
  GetScene().GetClock().SetTimeScale(scale);
}

}  // namespace game
