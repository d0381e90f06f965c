#pragma once

namespace engine {

class Camera;
class CameraSettings;
class Input;

}  // namespace engine
