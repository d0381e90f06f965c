#pragma once

#include <vector>

#include "game/data/endless_stage_data.h"
#include "game/data/stage_enemy_data.h"

namespace game {

// Writes the waves of Endless beyond the campaign from the tiers of its table: counts, mix and
// hit points grow stage by stage, and every fifth stage brings the tier's boss. The same tiers
// always give the same stages.
class EndlessStageGenerator {
 public:
  // Most enemies a generated wave holds before its boss (the enemy pool also holds what bosses and
  // clusters split into).
  static constexpr int kMaxCount = 36;
  static constexpr int kBossEvery = 5;

  // `tiers` as the loader checked them (FromStage rising from 1); they outlive the generator.
  EndlessStageGenerator(const std::vector<EndlessStageData>& tiers, int campaignStages)
      : _tiers(tiers), _campaignStages(campaignStages) {}

  // The wave of `stage`, a stage after the campaign's last.
  [[nodiscard]] StageEnemyData Generate(int stage) const;

 private:
  const std::vector<EndlessStageData>& _tiers;
  int _campaignStages;
};

}  // namespace game
