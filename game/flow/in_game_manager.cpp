#include "game/flow/in_game_manager.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local InGameManager* InGameManager::_instance = nullptr;

namespace {

void StartRun() {
  SoundManager::Play("PlayBtn");
  if (PlayInfoManager::_instance) PlayInfoManager::_instance->PlayGame();
}

}  // namespace

void InGameManager::Awake() {
  engine::RegisterInstance(_instance, this);
  if (_newRunPanel) _newRunPanel->SetActive(false);
  GetScene().GetClock().SetTargetFrameRate(60);
  if (UIManager::_instance) UIManager::_instance->SetHighestScore();
  // DataManager loaded its tables when it was created, before this object.
  if (const DataManager* data = DataManager::_instance; data && !data->Loaded() && UIManager::_instance)
    UIManager::_instance->ShowDataErrors(data->LoadErrors());
}

void InGameManager::OnClickedPlayBtn() {
  const RunSaveManager* saves = RunSaveManager::_instance;
  // A new run overwrites the saved one at its first count-down: one tap must not lose it.
  if (_newRunPanel && saves && saves->Saved()) {
    SoundManager::Play("Click");
    if (_newRunText)
      _newRunText->text = Strings::Format("new_run.will_be_lost", {{"stage", saves->Saved()->stage}});
    _newRunPanel->SetActive(true);
    return;
  }
  StartRun();
}

void InGameManager::OnClickedNewRun() {
  if (!NewRunAsked()) return;
  _newRunPanel->SetActive(false);
  StartRun();
}

void InGameManager::OnClickedKeepRun() {
  if (!NewRunAsked()) return;
  SoundManager::Play("Click");
  _newRunPanel->SetActive(false);
}

bool InGameManager::NewRunAsked() const {
  return _newRunPanel && _newRunPanel->ActiveInHierarchy();
}

void InGameManager::OnApplicationFocus(bool focused) {
  PlayInfoManager* run = PlayInfoManager::_instance;
  if (focused || !run || !run->InRun() || run->AdOfferOpen()) return;
  // Not through the pause toggle: with the pause set and the speed pressed, time runs and a press
  // of the toggle would only clear the pause.
  run->HoldStill();
}

}  // namespace game
