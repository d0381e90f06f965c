#pragma once

#include <cstdint>

#include "engine/physics/shape_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

class PhysicsWorld;

// A collider on a scene object. It registers with the scene's PhysicsWorld in Awake and leaves it
// when destroyed; it takes part in contacts and queries while `enabled` and its object is active in
// the hierarchy. The shape follows the object's world position and lossy scale (no rotation).
class Collider2D : public Component {
 public:
  Collider2D(const Collider2D&) = delete;
  Collider2D& operator=(const Collider2D&) = delete;
  ~Collider2D() override;

  void Awake() override;
  // Tells the world to read this collider again (it skips colliders of inactive objects).
  void OnEnable() override;

  // A trigger reports other colliders entering and leaving it to the behaviours on its object;
  // a solid collider is what a point query finds.
  bool isTrigger = false;
  // The layers whose colliders a trigger reports (a bit per layer; -1 all, 0 none). A trigger that
  // listens only for enemies says so here, and the step never pairs it with anything else.
  int contactLayers = -1;
  // Centre relative to the object, in the object's units (x and y).
  Vec3 offset;
  bool enabled = true;

  [[nodiscard]] bool IsActive() const;
  // Registration order with the world, 1 for the first; follows the creation order of the scene's
  // objects because Awake runs in that order. 0 until Awake.
  [[nodiscard]] std::uint32_t Sequence() const { return _sequence; }
  [[nodiscard]] Shape2D::Kind Kind() const { return _kind; }
  // Reads the object's transform now.
  [[nodiscard]] Shape2D WorldShape() const;

 protected:
  // Only the two shapes derive; the kind lets the step compute shapes without virtual calls.
  explicit Collider2D(Shape2D::Kind kind) : _kind(kind) {}

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  std::uint32_t _sequence = 0;
  Shape2D::Kind _kind;
};

}  // namespace engine
