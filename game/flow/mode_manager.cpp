/*
 * Holds the run mode chosen in the lobby, keeps it in the key-value store and derives the score
 * keys and texts that depend on it. A click goes through Choose, which stores the mode and ends in
 * ShowChoice. ShowChoice repaints the lobby from _chosen and _today, so code that changes either
 * must call it afterwards.
 */
#include "game/flow/mode_manager.h"

#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local ModeManager* ModeManager::_instance = nullptr;

namespace {
constexpr const char* kModeKey = "Mode";
}  // namespace

void ModeManager::Awake() {
  engine::RegisterInstance(_instance, this);
  _today = TodayUtc();
  // The stored number is the enum value written by Choose, but here it indexes kRunModes, so that
  // array must list the modes in the order of their enum values.
  const int stored = GetScene().GetStore().GetInt(kModeKey, 0);
  // A choice this game does not know (a later version's) starts at the campaign.
  _chosen = stored >= 0 && stored < static_cast<int>(kRunModes.size())
                ? kRunModes[static_cast<std::size_t>(stored)]
                : RunMode::Normal;
  ShowChoice();
}

void ModeManager::Click(RunMode mode) {
  SoundManager::Play("Click");
  Choose(mode, true);
}

void ModeManager::Choose(RunMode mode, bool remember) {
  // The run being played keeps its mode; the chooser shows only in the lobby.
  if (PlayInfoManager::_instance && PlayInfoManager::_instance->InRun()) return;
  // With `remember` false the choice holds until the next Awake, which reads the stored one again.
  _chosen = mode;
  if (remember) {
    engine::KeyValueStore& store = GetScene().GetStore();
    store.SetInt(kModeKey, static_cast<int>(mode));
    // A failed write is logged and nothing more; the choice still applies to this session.
    if (!store.LastError().empty()) GetScene().GetLog().Error(store.LastError());
  }
  ShowChoice();
}

void ModeManager::SetToday(std::string date) {
  _today = std::move(date);
  ShowChoice();
}

// The keys name saved results, so changing one loses sight of the bests stored under it. The date
// matters for Daily alone, giving each date its own best.
std::string ModeManager::BestKey(RunMode mode, std::string_view date) {
  switch (mode) {
    case RunMode::Hard:
      return "HighestScoreHard";
    case RunMode::Endless:
      return "HighestScoreEndless";
    case RunMode::Daily:
      return "HighestScoreDaily" + std::string(date);
    case RunMode::Normal:
      break;
  }
  return "HighestScore";
}

// Endless scores the stage itself, the other modes the one before it: stage 7 gives 7 in Endless
// and 6 elsewhere.
int ModeManager::Score(RunMode mode, int stage) {
  return mode == RunMode::Endless ? stage : stage - 1;
}

std::string ModeManager::BestText(int best) const {
  switch (_chosen) {
    case RunMode::Hard:
      return Strings::Format("lobby.top_stage_hard", {{"stage", best}});
    case RunMode::Endless:
      return Strings::Format("lobby.top_stage_endless", {{"stage", best}});
    case RunMode::Daily:
      return Strings::Format("lobby.top_stage_daily", {{"date", _today}, {"stage", best}});
    case RunMode::Normal:
      break;
  }
  return Strings::Format("lobby.top_stage", {{"stage", best}});
}

void ModeManager::ShowChoice() {
  // Stops at the shorter of the two lists and skips null plates, so a scene may show fewer plates
  // than there are modes.
  for (std::size_t i = 0; i < _modePlates.size() && i < kRunModes.size(); ++i)
    if (_modePlates[i]) _modePlates[i]->color = kRunModes[i] == _chosen ? _chosenColor : _otherColor;
  UIManager* ui = UIManager::_instance;
  if (!ui) return;
  ui->SetHighestScore();
  // A mode whose own table is broken cannot start; the campaign's errors are shown already.
  const DataManager* data = DataManager::_instance;
  // When the main tables failed to load, the errors on screen must stay, so this returns before
  // HideDataErrors could remove them.
  if (!data || !data->Loaded()) return;
  if (data->ModeLoaded(_chosen)) {
    ui->HideDataErrors();
  } else {
    ui->ShowDataErrors(data->ModeErrors(_chosen));
  }
}

}  // namespace game
