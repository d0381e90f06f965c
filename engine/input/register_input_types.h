#pragma once

namespace engine {

// Registers the input module's scene components (CameraSettings) in the global TypeRegistry.
void RegisterInputTypes();

}  // namespace engine
