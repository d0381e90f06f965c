#include "game/flow/in_game_manager.h"

#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

thread_local InGameManager* InGameManager::_instance = nullptr;

void InGameManager::Awake() {
  engine::RegisterInstance(_instance, this);
  GetScene().GetClock().SetTargetFrameRate(60);
  if (UIManager::_instance) UIManager::_instance->SetHighestScore();
  // DataManager loaded its tables when it was created, before this object.
  if (const DataManager* data = DataManager::_instance; data && !data->Loaded() && UIManager::_instance)
    UIManager::_instance->ShowDataErrors(data->LoadErrors());
}

void InGameManager::OnClickedPlayBtn() {
  if (SoundManager::_instance) SoundManager::_instance->PlaySound("PlayBtn");
  if (PlayInfoManager::_instance) PlayInfoManager::_instance->PlayGame();
}

void InGameManager::OnApplicationFocus(bool focused) {
  PlayInfoManager* run = PlayInfoManager::_instance;
  if (focused || !run || !run->InRun() || run->Paused() || run->AdOfferOpen()) return;
  run->OnClickedPause();
}

}  // namespace game
