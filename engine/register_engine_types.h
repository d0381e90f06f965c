#pragma once

namespace engine {

// Adds every engine component type (colliders, camera settings, widgets, audio, drawing) to the
// global type registry, so scene files can name them. Idempotent.
void RegisterEngineTypes();

}  // namespace engine
