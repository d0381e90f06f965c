/*
 * Frames the scene's camera on waking; the camera ignores sizes that are not positive and keeps
 * its earlier ones.
 */
#include "engine/input/camera_settings.h"

#include "engine/input/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void CameraSettings::Awake() {
  Camera& camera = GetScene().GetCamera();
  camera.SetPosition(gameObject()->Position());
  camera.SetOrthographicSize(orthographicSize);
  camera.SetScreenSize(screenWidth, screenHeight);
}

}  // namespace engine
