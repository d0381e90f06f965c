#pragma once

#include <cstdint>

namespace game {

class Apply;

// What a piece's step tree does to the enemies, read from the steps themselves (and from the
// projectile a launch step names), so that what the player is told is what the piece does.
struct AttackSummary {
  bool projectile = false;
  // Enemies one attack chains through; 0 for no chain.
  std::int32_t chainCount = 0;
  // Every enemy within `areaRange` of the piece is hit.
  bool area = false;
  float areaRange = 0.0f;
  // A jump from the hit enemy to its nearest neighbour.
  bool jump = false;
  // Speed kept under a slow (0.6 = 60 %) and for how long; 0 seconds for no slow.
  float slowValue = 1.0f;
  float slowSeconds = 0.0f;
  // Hits over time: how many, how far apart; a count of 1 or less is a single hit.
  std::int32_t repeatCount = 0;
  float repeatGapSec = 0.0f;
  // Damage steps reached; 0 means the attack deals no damage.
  int damageSteps = 0;

  // Walks the tree under `root` (none gives an empty summary). Steps that call back into the tree
  // are walked once.
  [[nodiscard]] static AttackSummary Of(const Apply* root);
};

}  // namespace game
