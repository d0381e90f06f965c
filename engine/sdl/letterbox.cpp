/*
 * Computes the largest centred picture of the reference screen that fits the output, and maps
 * window points back into that screen.
 */
#include "engine/sdl/letterbox.h"

#include <algorithm>

namespace engine {

namespace {
// At least 1, which keeps zero out of the divisions below.
float Positive(int v) {
  return static_cast<float>(std::max(v, 1));
}
}  // namespace

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                         int referenceWidth, int referenceHeight) {
  Letterbox b;
  const float ow = Positive(outputWidth);
  const float oh = Positive(outputHeight);
  const float rw = Positive(referenceWidth);
  const float rh = Positive(referenceHeight);
  b._referenceWidth = static_cast<int>(rw);
  b._referenceHeight = static_cast<int>(rh);
  // The tighter axis decides: 1080 x 1920 in an output of 1080 x 2400 gives min(1, 1.25) = 1, with
  // bars of 240 pixels above and below.
  b._scale = std::min(ow / rw, oh / rh);
  b._viewWidth = rw * b._scale;
  b._viewHeight = rh * b._scale;
  b._viewX = 0.5f * (ow - b._viewWidth);
  b._viewY = 0.5f * (oh - b._viewHeight);
  b._windowWidth = Positive(windowWidth);
  b._windowHeight = Positive(windowHeight);
  b._outputPerWindowX = ow / b._windowWidth;
  b._outputPerWindowY = oh / b._windowHeight;
  return b;
}

// Goes to output pixels first, then undoes OutputX and OutputY, including the turn of y.
Vec3 Letterbox::WindowToScreen(float windowX, float windowY) const {
  const float ox = windowX * _outputPerWindowX;
  const float oy = windowY * _outputPerWindowY;
  return {(ox - _viewX) / _scale, static_cast<float>(_referenceHeight) - (oy - _viewY) / _scale, 0.0f};
}

}  // namespace engine
