#include "engine/input/camera.h"

namespace engine {

void Camera::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  _screenWidth = width;
  _screenHeight = height;
}

float Camera::PixelsPerUnit() const {
  return static_cast<float>(_screenHeight / (2.0 * _orthographicSize));
}

// Both directions compute in double around the screen centre, so a point survives the round trip
// to within float precision.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const double unitsPerPixel = 2.0 * _orthographicSize / _screenHeight;
  const double x = _position.x + (screen.x - 0.5 * _screenWidth) * unitsPerPixel;
  const double y = _position.y + (screen.y - 0.5 * _screenHeight) * unitsPerPixel;
  return {static_cast<float>(x), static_cast<float>(y), _position.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const double pixelsPerUnit = _screenHeight / (2.0 * _orthographicSize);
  const double x = 0.5 * _screenWidth + (static_cast<double>(world.x) - _position.x) * pixelsPerUnit;
  const double y = 0.5 * _screenHeight + (static_cast<double>(world.y) - _position.y) * pixelsPerUnit;
  return {static_cast<float>(x), static_cast<float>(y), world.z - _position.z};
}

}  // namespace engine
