#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/data/run_mode.h"
#include "game/flow/run_stats.h"

namespace game {

// The state of the current run and the run itself: from the play command through the stages to
// victory or defeat. Every other manager hears of a run's start, a stage's start and end and the
// run's end from here, always in the same order of calls.
class PlayInfoManager : public engine::Behaviour {
 public:
  static thread_local PlayInfoManager* _instance;
  // The prefs key of the Normal campaign's best stage.
  static constexpr const char* kHighestScoreKey = "HighestScore";

  int _curLife = 0;
  // During a count-down the stage about to start; after the last stage's reward one more than
  // the number of stages.
  int _curStage = 0;
  int _curGold = 0;
  int _curPlaySpeed = 1;
  // From the start of a stage until the next one is prepared; pieces stay put meanwhile.
  bool _playing = false;
  // From a defeat until the next run; starting or preparing a stage does nothing meanwhile.
  bool _finish = false;
  // Length of each count-down in whole seconds; set in the scene.
  int _readyCountSec = 0;

  void Awake() override;

  // Starts a new run of the mode the lobby has chosen (the campaign without a chooser). Refused,
  // with the reasons in the debug log, when the data tables did not load: the lobby stays.
  void PlayGame();
  // Starts a run of `mode`; a Daily plays the day `date` (YYYY-MM-DD) on that day's seed.
  void PlayGame(RunMode mode, const std::string& date);
  void StartStage();
  // Pays the finished stage and prepares the next one, or wins the run after the last.
  void ReadyNextState();
  void Complete();

  void AddGold(int _g);
  // Callers check the balance first.
  void SpendGold(int _g);
  void AddLife(int _life);
  // Running out of lives offers the run's one video first, then ends the run.
  void SpendLife(int _life);
  // The offer has been answered (declined, or the video rewarded); called before the closing
  // SpendLife(0) that decides the run.
  void AdOfferAnswered() { _adOfferOpen = false; }

  // A continued run: takes the saved state over and starts its count-down again.
  void RestoreRun(int life, int stage, int gold, int playSpeed, bool paused, bool adChance, float timeScale);
  // Both do nothing while the offer waits for its answer.
  void OnClickedPlaySpeed();
  void OnClickedPause();
  // The app went to the background: time stops and the pause is set, whatever the pause and the
  // speed controls left (the speed control sets time running even while paused).
  void HoldStill();

  // For the driver's dump.
  [[nodiscard]] bool AdChance() const { return _adChance; }
  [[nodiscard]] bool Paused() const { return _paused; }
  // Paused with time actually stopped; false while the speed control has time running under the
  // pause.
  [[nodiscard]] bool StandsStill() const;
  [[nodiscard]] bool AdOfferOpen() const { return _adOfferOpen; }
  // The mode of the run being played, or of the last one; a Daily's day, else empty.
  [[nodiscard]] RunMode Mode() const { return _mode; }
  [[nodiscard]] const std::string& DailyDate() const { return _dailyDate; }
  // From the start of a run until its victory or defeat.
  [[nodiscard]] bool InRun() const { return _inRun; }
  // The figures of the current run, or of the last one until the next starts.
  [[nodiscard]] const RunStats& Stats() const { return _stats; }
  [[nodiscard]] RunStats& Stats() { return _stats; }

 private:
  void Fail();
  void EndRun();
  [[nodiscard]] static bool GuideHoldsTime();
  [[nodiscard]] bool TablesLoaded(RunMode mode);
  [[nodiscard]] int StageCount() const;
  void ResetStats();
  void UpdateHighestScore();
  void ResetPlaySpeed();
  // Takes the offer away unanswered; a new run or the end of one never leaves it shown.
  void CloseAdOffer();
  void SetTimeScale(float scale);

  bool _adChance = false;
  // While the offer waits for its answer, further lives lost (a second enemy arriving in the same
  // frame) count against the reward instead of ending the run behind the offer.
  bool _adOfferOpen = false;
  // Not reset by PlayGame: a pause left on carries over into the next run.
  bool _paused = false;
  bool _inRun = false;
  RunStats _stats;
  RunMode _mode = RunMode::Normal;
  std::string _dailyDate;
};

}  // namespace game
