#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Collider2D::~Collider2D() {
  if (_world) _world->Remove(this);
}

void Collider2D::Awake() {
  if (_world) return;
  GetScene().GetPhysics().Add(this);
}

bool Collider2D::IsActive() const {
  return enabled && gameObject()->ActiveInHierarchy();
}

Shape2D Collider2D::WorldShape() const {
  const GameObject* o = gameObject();
  // A root object's local transform is its world one: no walk up the parents.
  const bool root = o->Parent() == nullptr;
  const Vec3 p = root ? o->LocalPosition() : o->Position();
  const Vec3 s = root ? o->LocalScale() : o->LossyScale();
  const float x = p.x + offset.x * s.x;
  const float y = p.y + offset.y * s.y;
  if (_kind == Shape2D::Kind::Circle) {
    const float r =
        static_cast<const CircleCollider2D*>(this)->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {x, y, r, r, Shape2D::Kind::Circle};
  }
  const Vec3 size = static_cast<const BoxCollider2D*>(this)->size;
  return {x, y, 0.5f * std::fabs(size.x * s.x), 0.5f * std::fabs(size.y * s.y), Shape2D::Kind::Box};
}

}  // namespace engine
