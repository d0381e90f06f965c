#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"
#include "game/flow/run_history.h"

namespace game {

// What the lobby tells of the run just played, once its result screen is over: a panel with the
// stages cleared, a chart of the lives lost in each stage, the gold earned and spent, the piece
// kinds that dealt the most damage and the synergies that were on; a tap on it closes it, and a
// new run never waits for that. Beside it, the history of the last runs, kept across restarts,
// opens from the lobby's History control.
class RunStatsView : public engine::Behaviour {
 public:
  static thread_local RunStatsView* _instance;
  // The most piece kinds the panel lists.
  static constexpr std::size_t kShownKinds = 4;

  engine::GameObject* _panel = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Text* _goldText = nullptr;
  // The chart's area, and its bars, first stage first: as many as the run played stand side by
  // side across the area, bottoms on its foot (on `_barBottom` without an area), their heights by
  // the lives lost.
  engine::GameObject* _chart = nullptr;
  std::vector<engine::GameObject*> _bars;
  engine::Text* _chartText = nullptr;
  engine::Text* _chartStagesText = nullptr;
  engine::Text* _piecesText = nullptr;
  engine::Text* _synergyText = nullptr;
  float _barBottom = 0.0f;
  float _barMaxHeight = 0.0f;
  engine::GameObject* _historyBtn = nullptr;
  engine::GameObject* _historyPanel = nullptr;
  // The list of runs, one line of `_lineHeight` units a run (at the 100 % text size, growing with
  // it), hanging from `_historyTop`.
  engine::Text* _historyText = nullptr;
  float _historyTop = 0.0f;
  float _lineHeight = 0.0f;

  void Awake() override;
  // Once every object exists: reads the history beside the prefs.
  void Start() override;

  // A run starts: the lobby's panels and the History control go.
  void LobbyLeft();
  // A run has ended (victory or defeat): it goes into the history at once.
  void RunEnded(bool victory);
  // The result screen is over and the lobby is back: the panel of the run shows.
  void LobbyShown();

  void OnClickedCloseStats();
  void OnClickedHistory();
  void OnClickedCloseHistory();

  // The panels' texts again, in the current language.
  void Relabel();

  [[nodiscard]] const RunHistory& History() const { return _history; }

 private:
  void FillPanel();
  void FillHistory();

  RunHistory _history;
  // A run has ended in this game, and how.
  bool _ranOnce = false;
  bool _lastVictory = false;
};

}  // namespace game
