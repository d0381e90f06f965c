#include "game/data/endless_stage_generator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "game/data/index_list.h"

namespace game {

StageEnemyData EndlessStageGenerator::Generate(int stage) const {
  const int past = stage - _campaignStages;
  assert(!_tiers.empty() && past >= 1);
  const EndlessStageData* tier = &_tiers.front();
  for (const EndlessStageData& t : _tiers)
    if (t.FromStage <= past) tier = &t;
  const double step = static_cast<double>(past - tier->FromStage);

  StageEnemyData s;
  s.Stage = stage;
  s.SpawnGapSec = tier->SpawnGapSec;
  s.RewardGold = tier->RewardGold;
  s.HpScale = tier->HpScale + tier->HpPerStage * step;
  s.OfferLevel = tier->OfferLevel;

  const IndexList kinds(tier->Enemys);
  // Clamped as a double: a table's figures may pass what an int holds.
  const int count = static_cast<int>(
      std::clamp(std::floor(tier->Count + tier->CountPerStage * step), 1.0, static_cast<double>(kMaxCount)));
  // The mix walks the tier's kinds in turn from a start that moves each stage, so neighbouring
  // stages differ and every kind of the list comes round as often as the others.
  const std::size_t n = kinds.Count();
  for (int i = 0; i < count; ++i) {
    if (!s.Enemys.empty()) s.Enemys += '/';
    s.Enemys += kinds.At((static_cast<std::size_t>(stage) + static_cast<std::size_t>(i)) % n);
  }
  if (stage % kBossEvery == 0) {
    const IndexList bosses(tier->Boss);
    for (std::size_t i = 0; i < bosses.Count(); ++i) {
      s.Enemys += '/';
      s.Enemys += bosses.At(i);
    }
  }
  return s;
}

}  // namespace game
