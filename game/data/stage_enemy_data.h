#pragma once

#include <cstdint>
#include <string>

namespace game {

// One stage's wave, read from the "StageEnemyData" table.
struct StageEnemyData {
  std::int32_t Stage = 0;       // stage number, 1 to the number of stages
  std::string Enemys;           // enemy keys joined by "/", one per enemy, in spawn order
  double SpawnGapSec = 0.0;     // game seconds waited before each spawn, the first included
  std::int32_t RewardGold = 0;  // paid when the wave is over
  // The wave's enemies spawn with their kind's hit points times this; not a table member (the
  // tables' waves play their kinds as they are), set by the stages Endless generates.
  double HpScale = 1.0;
  // The highest level of the pieces the shop offers before the stage; likewise set by Endless.
  std::int32_t OfferLevel = 1;
};

}  // namespace game
