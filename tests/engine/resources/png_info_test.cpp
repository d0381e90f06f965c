/*
 * Feeds PngInfo::Parse small PNGs that declare chosen sizes, and checks that it returns the
 * declared size or else nothing, with the reason in `error`. MakeDeclaredPng stores the same few
 * bytes of image data whatever it declares, so the limits are tried without large buffers.
 */
#include "engine/resources/png_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png_test_file.h"

namespace engine {
namespace {

using testpng::MakeDeclaredPng;

std::vector<std::byte> Cut(std::vector<std::byte> b, std::size_t size) {
  b.resize(size);
  return b;
}

TEST(PngInfo, ReadsTheDeclaredSize) {
  // A sprite of the game's size, and the largest ones the limits allow.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {
      {512, 128}, {4096, 4096}, {8192, 2048}, {1, 8192}};
  // 4096 x 4096 and 8192 x 2048 both come to exactly 16777216 pixels, so the pixel limit is
  // inclusive, as is the side limit of 8192.
  for (const auto& [w, h] : sizes) {
    std::string error;
    const auto info = PngInfo::Parse(MakeDeclaredPng(w, h), error);
    ASSERT_TRUE(info) << w << " x " << h << ": " << error;
    EXPECT_EQ(info->width, w);
    EXPECT_EQ(info->height, h);
  }
}

TEST(PngInfo, RefusesHostileHeaders) {
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
    const char* why;
  };
  std::vector<std::byte> bmp = MakeDeclaredPng(4, 4);
  bmp[0] = std::byte{'B'};
  bmp[1] = std::byte{'M'};
  std::vector<std::byte> textFirst = MakeDeclaredPng(4, 4);
  // Byte 12 is the first letter of the chunk type, after 8 signature bytes and 4 length bytes.
  textFirst[12] = std::byte{'t'};  // "tHDR": some other chunk first
  // 8193 x 1 breaks the side limit alone; 8192 x 2049 is 16785408 pixels, too many although both
  // sides are allowed. The cut at 20 bytes keeps the width but loses the height.
  const std::vector<Case> cases = {
      {"60000 x 60000", MakeDeclaredPng(60000, 60000),
       "declares 60000 x 60000 pixels; a sprite is at most 8192 pixels a side"},
      {"a side one over", MakeDeclaredPng(8193, 1), "8193 x 1 pixels; a sprite is at most 8192"},
      {"too many pixels", MakeDeclaredPng(8192, 2049),
       "8192 x 2049 pixels; a sprite has at most 16777216 pixels"},
      {"the largest declarable", MakeDeclaredPng(0xFFFFFFFF, 0xFFFFFFFF), "4294967295 x 4294967295"},
      {"zero width", MakeDeclaredPng(0, 10), "declares 0 x 10 pixels"},
      {"empty", {}, "shorter than a PNG header"},
      {"cut in the signature", Cut(MakeDeclaredPng(4, 4), 5), "shorter than a PNG header"},
      {"cut in the IHDR chunk", Cut(MakeDeclaredPng(4, 4), 20), "shorter than a PNG header"},
      {"a BMP", bmp, "not a PNG file"},
      {"IHDR not first", textFirst, "no IHDR chunk"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PngInfo::Parse(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace engine
