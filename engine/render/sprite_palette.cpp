/*
 * Keeps the active recolour list with a generation counter, and rewrites the pixels of one sprite
 * on a page in place. Apply is static and uses neither, so the caller picks the recolour and the
 * rectangle.
 */
#include "engine/render/sprite_palette.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

void SpritePalette::Set(std::vector<SpriteRecolour> recolours) {
  _recolours = std::move(recolours);
  ++_generation;
}

void SpritePalette::Clear() {
  // Clearing an empty list leaves the generation alone, which spares the drawer a redraw.
  if (_recolours.empty()) return;
  _recolours.clear();
  ++_generation;
}

void SpritePalette::Apply(const SpriteRecolour& r, std::span<std::uint8_t> rgba, int pitch, int x, int y,
                          int w, int h, float scale) {
  assert(scale > 0.0f && x >= 0 && y >= 0 && w >= 0 && h >= 0);
  assert(static_cast<std::size_t>((y + h) * pitch) <= rgba.size() || h == 0);
  const std::array<float, 9>& m = r.matrix;
  for (int row = 0; row < h; ++row) {
    std::uint8_t* p = rgba.data() + static_cast<std::size_t>((y + row) * pitch + x * 4);
    // Measures from the pixel's centre in sprite pixels: at scale 2, row 3 lies at 3.5 / 2 = 1.75,
    // less cy.
    const float sy = (static_cast<float>(row) + 0.5f) / scale - r.cy;
    for (int col = 0; col < w; ++col, p += 4) {
      if (p[3] == 0) continue;
      const float sx = (static_cast<float>(col) + 0.5f) / scale - r.cx;
      // How much of the pixel lies inside the circle: a soft edge one sprite pixel wide.
      const float inside = std::clamp(r.radius - std::sqrt(sx * sx + sy * sy) + 0.5f, 0.0f, 1.0f);
      // With radius 10, a distance of 9.5 gives 1, 10 gives 0.5, and 10.5 or more gives 0 and is
      // skipped.
      if (inside <= 0.0f) continue;
      // All three channels are read before the loop overwrites them, since each result depends on
      // all the original values.
      const float red = p[0] / 255.0f, green = p[1] / 255.0f, blue = p[2] / 255.0f;
      const std::array<float, 3> in{red, green, blue};
      for (std::size_t c = 0; c < 3; ++c) {
        const float to = m[c * 3] * red + m[c * 3 + 1] * green + m[c * 3 + 2] * blue;
        const float v = in[c] + (std::clamp(to, 0.0f, 1.0f) - in[c]) * inside;
        p[c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
      }
    }
  }
}

}  // namespace engine
