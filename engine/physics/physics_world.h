#pragma once

namespace engine {

// Placeholder: the collision module fills this in.
class PhysicsWorld {
 public:
  void Step() {}
};

}  // namespace engine
