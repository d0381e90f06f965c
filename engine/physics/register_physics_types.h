#pragma once

namespace engine {

// Makes CircleCollider2D and BoxCollider2D known to the scene file. Calling it again does nothing.
void RegisterPhysicsTypes();

}  // namespace engine
