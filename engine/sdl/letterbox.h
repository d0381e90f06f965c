#pragma once

#include "engine/scene/vec3.h"

namespace engine {

// Fits the reference portrait screen (the camera's screen, 1080 x 1920) into a window at its
// aspect ratio, centred, with bars on the two sides that are too long. Three spaces meet here:
// window points (what SDL reports for the mouse; y down), output pixels (what the renderer
// draws; more than window points on a high-DPI screen; y down) and screen pixels of the
// reference screen (what Input and the camera use; origin bottom-left, y up).
class Letterbox {
 public:
  // Sizes must be positive; a zero or negative one is taken as 1.
  static Letterbox Fit(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                       int referenceWidth, int referenceHeight);

  // The picture's rectangle in output pixels.
  [[nodiscard]] float ViewX() const { return _viewX; }
  [[nodiscard]] float ViewY() const { return _viewY; }
  [[nodiscard]] float ViewWidth() const { return _viewWidth; }
  [[nodiscard]] float ViewHeight() const { return _viewHeight; }
  // Output pixels per reference pixel.
  [[nodiscard]] float Scale() const { return _scale; }
  [[nodiscard]] int ReferenceWidth() const { return _referenceWidth; }
  [[nodiscard]] float WindowWidth() const { return _windowWidth; }
  [[nodiscard]] float WindowHeight() const { return _windowHeight; }
  [[nodiscard]] int ReferenceHeight() const { return _referenceHeight; }

  // A window point as a reference screen point (z 0). Points on the bars map outside the screen.
  [[nodiscard]] Vec3 WindowToScreen(float windowX, float windowY) const;
  // A reference screen point in output pixels (x right, y down).
  [[nodiscard]] float OutputX(float screenX) const { return _viewX + screenX * _scale; }
  [[nodiscard]] float OutputY(float screenY) const {
    return _viewY + (static_cast<float>(_referenceHeight) - screenY) * _scale;
  }

 private:
  float _viewX = 0.0f;
  float _viewY = 0.0f;
  float _viewWidth = 1.0f;
  float _viewHeight = 1.0f;
  float _scale = 1.0f;
  float _windowWidth = 1.0f;
  float _windowHeight = 1.0f;
  float _outputPerWindowX = 1.0f;
  float _outputPerWindowY = 1.0f;
  int _referenceWidth = 1;
  int _referenceHeight = 1;
};

}  // namespace engine
