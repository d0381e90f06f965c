#include "engine/physics/collider_2d.h"

#include "engine/physics/collider_shape.h"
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

void Collider2D::OnEnable() {
  if (_world) _world->Wake(this);
}

bool Collider2D::IsActive() const {
  return enabled && gameObject()->ActiveInHierarchy();
}

Shape2D Collider2D::WorldShape() const {
  const GameObject* o = gameObject();
  // A root object's local transform is its world one: no walk up the parents.
  if (o->Parent() == nullptr) return ColliderShapeAt(*this, o->LocalPosition(), o->LocalScale());
  return ColliderShapeAt(*this, o->Position(), o->LossyScale());
}

}  // namespace engine
