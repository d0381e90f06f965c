#include "engine/physics/register_physics_types.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/type_registry.h"

namespace engine {

// Base members are given with their type: the builder takes pointers to members of the registered type.
void RegisterPhysicsTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Add<CircleCollider2D>("CircleCollider2D")
      .Field<bool>("isTrigger", &CircleCollider2D::isTrigger)
      .Field<int>("contactLayers", &CircleCollider2D::contactLayers)
      .Field<Vec3>("offset", &CircleCollider2D::offset)
      .Field("radius", &CircleCollider2D::radius)
      .Field<bool>("enabled", &CircleCollider2D::enabled);
  r.Add<BoxCollider2D>("BoxCollider2D")
      .Field<bool>("isTrigger", &BoxCollider2D::isTrigger)
      .Field<int>("contactLayers", &BoxCollider2D::contactLayers)
      .Field<Vec3>("offset", &BoxCollider2D::offset)
      .Field("size", &BoxCollider2D::size)
      .Field<bool>("enabled", &BoxCollider2D::enabled);
}

}  // namespace engine
