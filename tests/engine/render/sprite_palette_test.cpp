// The recolouring of sprites on an atlas page: a matrix on sRGB values inside a circle, blended
// over the pixel that straddles its edge, transparent pixels and the rest of the page untouched.
#include "engine/render/sprite_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using engine::SpritePalette;
using engine::SpriteRecolour;

// Red and blue trade places; white, black and every grey stay as they are.
constexpr std::array<float, 9> kSwapRedBlue{0, 0, 1, 0, 1, 0, 1, 0, 0};

struct Page {
  static constexpr int kSide = 12;
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kSide * kSide * 4, 0);
  void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 1] = g;
      rgba[i + 2] = b;
      rgba[i + 3] = a;
    }
  }
  [[nodiscard]] std::array<int, 4> At(int x, int y) const {
    const auto i = static_cast<std::size_t>((y * kSide + x) * 4);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

TEST(SpritePalette, TheMatrixRecoloursInsideTheCircleOnlyAndKeepsTheGreys) {
  // The sprite is the page's 8 x 8 square at (2, 2), drawn at one page pixel a sprite pixel; its
  // circle has its centre in the sprite's middle and a radius of 2.
  const SpriteRecolour r{"S", 4.0f, 4.0f, 2.0f, kSwapRedBlue};
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> pixel;
    int x, y;  // page pixel looked at
    std::array<int, 4> after;
  };
  const Case cases[] = {
      {"red at the centre turns blue", {200, 10, 30, 255}, 6, 6, {30, 10, 200, 255}},
      {"white is kept", {255, 255, 255, 255}, 6, 6, {255, 255, 255, 255}},
      {"a grey is kept", {90, 90, 90, 255}, 6, 6, {90, 90, 90, 255}},
      {"half-transparent pixels are recoloured, their alpha kept",
       {200, 10, 30, 128},
       6,
       6,
       {30, 10, 200, 128}},
      {"outside the circle, inside the sprite", {200, 10, 30, 255}, 2, 2, {200, 10, 30, 255}},
      {"outside the sprite", {200, 10, 30, 255}, 0, 0, {200, 10, 30, 255}},
      {"transparent pixels are left alone", {200, 10, 30, 0}, 6, 6, {200, 10, 30, 0}},
  };
  for (const Case& c : cases) {
    Page page;
    page.Fill(c.pixel[0], c.pixel[1], c.pixel[2], c.pixel[3]);
    SpritePalette::Apply(r, page.rgba, Page::kSide * 4, 2, 2, 8, 8, 1.0f);
    EXPECT_EQ(page.At(c.x, c.y), c.after) << c.name;
  }
}

TEST(SpritePalette, TheCircleIsInSpritePixelsOnADenserPage) {
  // At two page pixels a sprite pixel the circle of radius 1 at (2, 2) covers page pixels 2 to 5.
  const SpriteRecolour r{"S", 2.0f, 2.0f, 1.0f, kSwapRedBlue};
  Page page;
  page.Fill(200, 0, 0, 255);
  SpritePalette::Apply(r, page.rgba, Page::kSide * 4, 0, 0, 8, 8, 2.0f);
  EXPECT_EQ(page.At(3, 3), (std::array<int, 4>{0, 0, 200, 255}));
  EXPECT_EQ(page.At(4, 4), (std::array<int, 4>{0, 0, 200, 255}));
  EXPECT_EQ(page.At(7, 7), (std::array<int, 4>{200, 0, 0, 255}));
  // The pixel astride the edge is a blend of the two.
  const std::array<int, 4> edge = page.At(5, 3);
  EXPECT_GT(edge[0], 0);
  EXPECT_LT(edge[0], 200);
  EXPECT_EQ(edge[0] + edge[2], 200);
}

TEST(SpritePalette, EveryChangeOfTheListIsANewGeneration) {
  SpritePalette palette;
  const std::uint32_t first = palette.Generation();
  palette.Clear();
  EXPECT_EQ(palette.Generation(), first) << "clearing an empty palette changes nothing drawn";
  palette.Set({{"S", 1, 1, 1, kSwapRedBlue}});
  EXPECT_NE(palette.Generation(), first);
  const std::uint32_t set = palette.Generation();
  palette.Clear();
  EXPECT_NE(palette.Generation(), set);
  EXPECT_TRUE(palette.Recolours().empty());
}

}  // namespace
