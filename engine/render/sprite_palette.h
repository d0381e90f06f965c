#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One sprite drawn in other hues: its pixels inside a circle go through a 3 x 3 matrix on their
// sRGB values, 0 to 1 (rows give red, green, blue). A matrix that keeps white keeps every grey,
// and a blend of two colours stays the blend of their images, so outlines, marks and gleams keep
// their look while the colours between them change.
struct SpriteRecolour {
  std::string sprite;          // resource name, "Piece/Level1/P001"
  float cx = 0.0f, cy = 0.0f;  // the circle's centre in sprite pixels, from the top left
  float radius = 0.0f;         // sprite pixels; the pixel straddling the edge is blended
  std::array<float, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// The recolouring the scene is drawn with: empty draws every sprite as the art has it. The game
// sets it; the drawing reads it each frame and redraws its pages when the generation changes.
class SpritePalette {
 public:
  void Set(std::vector<SpriteRecolour> recolours);
  void Clear();
  [[nodiscard]] const std::vector<SpriteRecolour>& Recolours() const { return _recolours; }
  // Changes with every Set and Clear.
  [[nodiscard]] std::uint32_t Generation() const { return _generation; }

  // Recolours one sprite's pixels on a page: RGBA bytes of `pitch` bytes a row, the sprite's
  // rectangle at (x, y) of w x h page pixels, `scale` page pixels to a sprite pixel. Transparent
  // pixels are left alone.
  static void Apply(const SpriteRecolour& r, std::span<std::uint8_t> rgba, int pitch, int x, int y, int w,
                    int h, float scale);

 private:
  std::vector<SpriteRecolour> _recolours;
  std::uint32_t _generation = 0;
};

}  // namespace engine
