#pragma once

#include <vector>

#include "engine/physics/fwd.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"

namespace game {

class Enemy;

// The circle searches of the targeting steps: colliders on the enemies' physics layer (8) that
// overlap a circle, tagged "Enemy", in the order the physics query returns them. The buffer
// belongs to the step that searches, so that a search inside another one's loop keeps its own.
class EnemySearch {
 public:
  static constexpr int kEnemyLayerMask = 1 << 8;

  EnemySearch();

  // Fills the buffer with the enemies around `centre`; returns how many.
  std::size_t Find(engine::Scene& scene, engine::Vec3 centre, float range);
  [[nodiscard]] Enemy* At(std::size_t i) const { return _found[i]; }
  [[nodiscard]] std::size_t Count() const { return _found.size(); }

 private:
  std::vector<engine::Collider2D*> _hits;
  std::vector<Enemy*> _found;
};

}  // namespace game
