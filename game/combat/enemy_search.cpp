#include "game/combat/enemy_search.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/enemies/enemy.h"

namespace game {

namespace {
// Above the enemy pool's size, so that searches during play never grow the buffers.
constexpr std::size_t kCapacity = 128;
}  // namespace

EnemySearch::EnemySearch() {
  _hits.reserve(kCapacity);
  _found.reserve(kCapacity);
}

std::size_t EnemySearch::Find(engine::Scene& scene, engine::Vec3 centre, float range) {
  _hits.clear();
  _found.clear();
  scene.GetPhysics().OverlapCircleAll(centre.x, centre.y, range, kEnemyLayerMask, _hits);
  for (const engine::Collider2D* c : _hits) {
    if (c->gameObject()->Tag() != "Enemy") continue;
    if (Enemy* e = c->gameObject()->GetComponent<Enemy>()) _found.push_back(e);
  }
  return _found.size();
}

}  // namespace game
