/*
 * Adds CameraSettings to the global type registry, pairing each field's name with a member pointer
 * in one chained call.
 */
#include "engine/input/register_input_types.h"

#include "engine/input/camera_settings.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterInputTypes() {
  TypeRegistry::Global()
      .Add<CameraSettings>("CameraSettings")
      .Field("orthographicSize", &CameraSettings::orthographicSize)
      .Field("screenWidth", &CameraSettings::screenWidth)
      .Field("screenHeight", &CameraSettings::screenHeight);
}

}  // namespace engine
