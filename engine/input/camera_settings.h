#pragma once

#include "engine/scene/component.h"

namespace engine {

// Sets the scene's camera from the scene file: when created, copies these values and its
// object's position into the scene's Camera.
class CameraSettings : public Component {
 public:
  void Awake() override;

  float orthographicSize = 10.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

}  // namespace engine
