#pragma once

#include <cstdint>
#include <string>

namespace game {

// One tier of the stages Endless generates beyond the campaign, read from the
// "Modes/Endless/EndlessStageData" table. A tier holds from its first stage until the next tier's;
// within it every figure grows by its per-stage step.
struct EndlessStageData {
  // The tier's first stage, counted after the campaign's last (1: the first generated stage).
  std::int32_t FromStage = 0;
  std::string Enemys;  // the kinds of the tier's mix, joined by "/", walked in turn
  std::string Boss;    // the kinds added every fifth stage, joined by "/"
  double Count = 0.0;  // enemies at the tier's first stage (the boss aside)
  double CountPerStage = 0.0;
  double HpScale = 1.0;     // the enemies' hit points times this at the tier's first stage
  double HpPerStage = 0.0;  // added to HpScale each stage
  double SpawnGapSec = 0.0;
  std::int32_t RewardGold = 0;
  // The highest level the shop offers in the tier's stages (1 to 3): merged pieces, at the price of
  // the pieces they merge from, keep the gold of a long run finding a use.
  std::int32_t OfferLevel = 1;
};

}  // namespace game
