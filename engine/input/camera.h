#pragma once

#include "engine/scene/vec3.h"

namespace engine {

// The scene's main camera: orthographic, looking down +z, for a portrait screen. Screen points
// are pixels with the origin at the bottom-left corner; the visible world is 2 x
// orthographicSize high and as wide as the screen's aspect ratio makes it.
class Camera {
 public:
  [[nodiscard]] Vec3 Position() const { return _position; }
  void SetPosition(Vec3 p) { _position = p; }
  // Moves the drawn picture only (a shake), on top of whatever framing the position gives: points the
  // player touches and the world's own positions never see it.
  [[nodiscard]] Vec3 ShakeOffset() const { return _shake; }
  void SetShakeOffset(Vec3 offset) { _shake = offset; }
  // Half the visible world height.
  [[nodiscard]] float OrthographicSize() const { return _orthographicSize; }
  // Must be positive; other values are ignored.
  void SetOrthographicSize(float size) {
    if (size > 0.0f) _orthographicSize = size;
  }

  [[nodiscard]] int ScreenWidth() const { return _screenWidth; }
  [[nodiscard]] int ScreenHeight() const { return _screenHeight; }
  // Both must be positive; otherwise the size is left as it was.
  void SetScreenSize(int width, int height);
  [[nodiscard]] float PixelsPerUnit() const;

  // The result's z is the camera's z plus screen.z (the distance in front of the camera).
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The result's z is the world point's distance in front of the camera.
  [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;

 private:
  Vec3 _position{0.0f, 0.0f, -10.0f};
  Vec3 _shake{0.0f, 0.0f, 0.0f};
  float _orthographicSize = 10.0f;
  int _screenWidth = 1080;
  int _screenHeight = 1920;
};

}  // namespace engine
