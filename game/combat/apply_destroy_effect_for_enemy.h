#pragma once

#include <string_view>

#include "game/combat/apply.h"

namespace game {

struct EnemyData;

// An enemy's destroy step: shows the destroy effect of the dying enemy's kind at this step's own
// position (on the enemy object, that is where the enemy died).
class ApplyDestroyEffectForEnemy : public Apply {
 public:
  using Apply::OnApply;

  // The step's own object, cached when it is created.
  engine::GameObject* _tr = nullptr;

  void Awake() override;
  void OnApply(Enemy* _e) override;

  // "Split" for a kind that splits (any Fusion but "0"), else the effect of the kinds "E001" to
  // "E004"; empty for a kind that shows none.
  [[nodiscard]] static std::string_view DestroyEffectName(const EnemyData& _data);
};

}  // namespace game
