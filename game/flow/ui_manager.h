#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/time/routine.h"
#include "engine/ui/fwd.h"

namespace game {

// The game's screens: lobby, status panel, count-down, stage panel, result, the video offer, the
// selling area and the play-speed image. Panels are shown and hidden as whole objects. The
// widgets belong to the scene and live as long as it does.
class UIManager : public engine::Behaviour {
 public:
  static thread_local UIManager* _instance;

  engine::GameObject* _topPlayPanel = nullptr;
  engine::Text* _topPlayText = nullptr;
  engine::GameObject* _playBtn = nullptr;
  engine::GameObject* _playInfoPanel = nullptr;
  engine::Text* _lifeValue = nullptr;
  engine::Text* _goldValue = nullptr;
  engine::GameObject* _countPanel = nullptr;
  engine::Text* _nextStagePanel = nullptr;
  engine::Text* _countText = nullptr;
  engine::GameObject* _stagePanel = nullptr;
  engine::Text* _stageTitle = nullptr;
  // Shown and hidden as a whole object.
  engine::Text* _resultText = nullptr;
  engine::GameObject* _adChancePanel = nullptr;
  engine::GameObject* _showPickerObj = nullptr;
  engine::GameObject* _sellPieceObj = nullptr;
  engine::Image* _playSpeedImage = nullptr;
  // Sprite names for play speed 1, 2 and 3.
  std::vector<std::string> _playSpeedSprites;
  // In the lobby, in place of the play button when the data tables did not load; shown and hidden
  // as a whole object. Optional.
  engine::Text* _dataErrorText = nullptr;

  // How many of the loader's errors the lobby lists before it only counts the rest.
  static constexpr std::size_t kShownDataErrors = 5;

  void Awake() override;

  // Starts the count-down for PlayInfoManager's _curStage, _readyCountSec seconds long. At 0 or
  // less the stage starts inside this call.
  void FinishStage();
  // Stops the count-down running now, if any, and starts it again for the current stage.
  void RestartCountDown();
  engine::Routine ProcessCountDown(int _stage, int _sec);
  void OnClickedSkipCount();

  void PlayGame();
  void SetPlayInfo();
  void Complete();
  void FinishGame();

  void OpenAdChance();
  void CloseAdChange();
  // Hides the offer without answering it.
  void HideAdChance();

  void ActiveSellPiece();
  void InactiveSellPiece();

  void PlaySpeed(int _curSpeed);
  void SetHighestScore();
  // The texts the flow writes, again in the current language (the language changed).
  void Relabel();
  // A run cannot start: the lobby shows why (a heading, the first errors as the loader wrote them,
  // how many more) where the play button was.
  void ShowDataErrors(const std::vector<std::string>& errors);
  // The errors go and, in the lobby, Play comes back (another mode chosen, whose tables are fine).
  void HideDataErrors();

 private:
  engine::Routine ProcessSetLobby();

  // The last count-down started; kept after it ends (stopping an ended routine does nothing).
  engine::RoutineHandle _countCor;
};

}  // namespace game
