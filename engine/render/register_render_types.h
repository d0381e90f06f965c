#pragma once

namespace engine {

// Makes SpriteRenderer, Animator, LineRenderer and ParticleSystem known to the scene file.
// Calling it again does nothing.
void RegisterRenderTypes();

}  // namespace engine
