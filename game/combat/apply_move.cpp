/*
 * Puts the step's own object at the enemy's current position in a single jump, without following
 * it afterwards. A null enemy moves nothing and logs nothing.
 */
#include "game/combat/apply_move.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/enemies/enemy.h"

namespace game {

namespace {
std::string Text(engine::Vec3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void ApplyMove::Awake() {
  _tr = gameObject();
}

void ApplyMove::OnApply(Enemy* _e) {
  if (!_e) return;
  const engine::Vec3 to = _e->_tr->Position();
  // Written before the move, while the object still has its old position.
  GetScene().GetLog().Write("ApplyMove " + Text(_tr->Position()) + " -> " + Text(to));
  _tr->SetPosition(to);
}

}  // namespace game
