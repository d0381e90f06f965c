#pragma once

namespace engine {

// Registers the UI components (UIRect, Text, Image, Button) and, through RegisterInputTypes,
// CameraSettings in the global TypeRegistry. Calling it again changes nothing.
void RegisterUITypes();

}  // namespace engine
