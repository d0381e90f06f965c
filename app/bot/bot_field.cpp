/*
 * Samples the enemies' road into evenly spread points and collects attack numbers per piece kind,
 * both from the live scene's managers. Read must run after the scene is built; KindOf and Covered
 * then work on the copied values without touching the scene again. Covered measures road length by
 * counting sample points inside a circle.
 */
#include "app/bot/bot_field.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/combat/piece_attack_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"

namespace app {

void BotField::Read() {
  _road.clear();
  _kinds.clear();
  // Without a manager or a spawn point the road stays empty, so HasRoad() is false and Covered()
  // gives 0.
  if (const game::EnemyManager* m = game::EnemyManager::_instance; m && m->_spawnTr) {
    engine::Vec3 from = m->_spawnTr->Position();
    for (const engine::GameObject* point : m->_pointsTr) {
      if (!point) continue;
      const engine::Vec3 to = point->Position();
      const float dx = to.x - from.x;
      const float dy = to.y - from.y;
      const float length = std::sqrt(dx * dx + dy * dy);
      // A segment of length 0.26 gives lround(2.6) = 3 steps, sampled at 1/6, 1/2 and 5/6 of its
      // length. The minimum of 1 keeps very short segments represented and the division below
      // defined.
      const int steps = std::max(1, static_cast<int>(std::lround(length / kStep)));
      for (int i = 0; i < steps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
        _road.push_back(from.x + dx * t);
        _road.push_back(from.y + dy * t);
      }
      from = to;
    }
  }
  if (const game::PieceManager* m = game::PieceManager::_instance) {
    for (const game::Piece* p : m->_pieceList) {
      // The first piece with an attack manager sets its kind's numbers; one without it leaves the
      // entry open for a later piece.
      if (!p || _kinds.count(p->_pieceIdx)) continue;
      const auto* attack = p->gameObject()->GetComponentInChildren<game::PieceAttackManager>(true);
      if (!attack) continue;
      Kind k;
      k.damage = attack->_damage;
      k.period = attack->_attackSpeed > 0.0f ? attack->_attackSpeed : 1.0f;
      if (const auto* circle = attack->gameObject()->GetComponent<engine::CircleCollider2D>()) {
        const engine::Vec3 s = attack->gameObject()->LossyScale();
        // The radius is in local units, so the larger axis scale applies: radius 2 under scale
        // (1.5, -1) gives 3.
        k.range = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
      }
      _kinds.emplace(p->_pieceIdx, k);
    }
  }
}

const BotField::Kind* BotField::KindOf(const std::string& idx) const {
  const auto at = _kinds.find(idx);
  return at == _kinds.end() ? nullptr : &at->second;
}

double BotField::Covered(double x, double y, double range) const {
  const double r2 = range * range;
  int inside = 0;
  for (std::size_t i = 0; i + 1 < _road.size(); i += 2) {
    const double dx = _road[i] - x;
    const double dy = _road[i + 1] - y;
    // Squared distances avoid a root per point, and a point exactly on the circle counts as
    // inside.
    inside += dx * dx + dy * dy <= r2 ? 1 : 0;
  }
  // Each point stands for the step around it.
  return inside * static_cast<double>(kStep);
}

}  // namespace app
