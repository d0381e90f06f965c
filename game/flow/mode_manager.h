#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/vec3.h"
#include "engine/ui/fwd.h"
#include "game/data/run_mode.h"

namespace game {

// The lobby's choice of mode: which run Play starts, the best stage the lobby shows for it, and
// the day the Daily plays. The last choice is kept in the prefs; each mode keeps its own best
// ("HighestScore" stays the campaign's, so no best stored before the modes is lost).
class ModeManager : public engine::Behaviour {
 public:
  static thread_local ModeManager* _instance;

  // The chooser's plates, one a mode in kRunModes' order; the chosen one is drawn in _chosenColor.
  std::vector<engine::Image*> _modePlates;
  engine::Vec3 _chosenColor{1.0f, 1.0f, 1.0f};
  engine::Vec3 _otherColor{0.5f, 0.5f, 0.5f};

  // Registers, reads the remembered choice and takes today's date (UTC) for the Daily.
  void Awake() override;

  void OnClickedNormal() { Click(RunMode::Normal); }
  void OnClickedHard() { Click(RunMode::Hard); }
  void OnClickedEndless() { Click(RunMode::Endless); }
  void OnClickedDaily() { Click(RunMode::Daily); }

  // Chooses `mode` as the chooser does; `remember` keeps it in the prefs as the player's last choice.
  void Choose(RunMode mode, bool remember);
  [[nodiscard]] RunMode Chosen() const { return _chosen; }
  // The day the Daily plays: today in UTC unless set (a driver's fixed day).
  void SetToday(std::string date);
  [[nodiscard]] const std::string& Today() const { return _today; }

  // The prefs key of a mode's best; the Daily's is one a day.
  [[nodiscard]] static std::string BestKey(RunMode mode, std::string_view date);
  // What a run's end stores as its best: the stages cleared, or in Endless the stage reached.
  [[nodiscard]] static int Score(RunMode mode, int stage);
  // The lobby's line of the chosen mode's best, `best` in it.
  [[nodiscard]] std::string BestText(int best) const;
  [[nodiscard]] std::string ChosenBestKey() const { return BestKey(_chosen, _today); }

 private:
  void Click(RunMode mode);
  void ShowChoice();

  RunMode _chosen = RunMode::Normal;
  std::string _today;
};

}  // namespace game
