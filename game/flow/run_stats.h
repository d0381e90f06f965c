#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What a run did, counted while it is played and shown after it: the stages cleared, the lives
// lost in each stage, the gold earned and spent, the damage each piece kind dealt and the enemies
// it finished, and how many stages each synergy was on for. The tables are sized when the run
// starts, so counting a hit never allocates.
class RunStats {
 public:
  static constexpr int kSynergyCount = 10;

  struct Kind {
    std::string kind;
    double damage = 0.0;  // hit points taken from enemies, at most what each enemy had left
    int finished = 0;     // enemies whose last hit point it took
  };

  // A new run over the piece kinds `kinds` (the table's keys) and `stageCount` stages.
  void Reset(const std::vector<std::string>& kinds, int stageCount);

  void AddHit(std::string_view kind, float dealt, bool finished);
  // Lives lost in `stage` (from 1); a stage beyond the table's grows the chart once.
  void LoseLives(int stage, int lives);
  void EarnGold(int gold);
  void SpendGold(int gold);
  // A stage starts with the synergies `on` (marker order: Red ... Grey, Spade ... Clover).
  void StageStarted(const std::array<bool, kSynergyCount>& on);
  // The run is over (or stands at a count-down) with this many stages behind it.
  void SetStagesCleared(int stages) { _stagesCleared = stages; }

  [[nodiscard]] int StagesCleared() const { return _stagesCleared; }
  // Index s - 1 holds stage s, for every stage of the table and beyond those the run reached.
  [[nodiscard]] const std::vector<int>& LivesLostByStage() const { return _livesLost; }
  // The stages the run played: those cleared and the one it stands in or was lost in.
  [[nodiscard]] std::size_t StagesPlayed() const;
  [[nodiscard]] long long GoldEarned() const { return _goldEarned; }
  [[nodiscard]] long long GoldSpent() const { return _goldSpent; }
  // Sorted by kind.
  [[nodiscard]] const std::vector<Kind>& Kinds() const { return _kinds; }
  [[nodiscard]] const std::array<int, kSynergyCount>& SynergyStages() const { return _synergyStages; }

  // The figures as the save, the dump and the bot's line carry them: `stagesCleared`,
  // `livesLostByStage` (the stages played), `goldEarned`, `goldSpent`, `damageByKind` and `finishedByKind`
  // (the kinds that dealt any, damage rounded to whole points) and `synergyStages` (those that were on).
  [[nodiscard]] nlohmann::json ToJson() const;
  // Reads what ToJson wrote, the kinds it names and no others. False, with `why` naming the
  // member, for anything else.
  bool FromJson(const nlohmann::json& j, std::string& why);
  // A continued run: takes the figures of `saved` (read by FromJson) over, keeping this run's
  // rows for the kinds and stages the save had no figures for.
  void TakeOver(const RunStats& saved);

 private:
  [[nodiscard]] Kind* Find(std::string_view kind);
  void AddKinds(const std::vector<std::string>& kinds);

  int _stagesCleared = 0;
  std::vector<int> _livesLost;
  long long _goldEarned = 0;
  long long _goldSpent = 0;
  std::vector<Kind> _kinds;
  std::array<int, kSynergyCount> _synergyStages{};
};

}  // namespace game
