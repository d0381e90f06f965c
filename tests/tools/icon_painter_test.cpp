#include "tools/asset_gen/icon_painter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::uint8_t Alpha(const Image& image, int x, int y) {
  return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Home-screen icons are written at every size the manifest names, fully opaque (launchers show
// any hole as their own colour), with the picture in the middle standing out from the ground.
TEST(IconPainter, EverySizeIsWrittenOpaqueWithAPictureInTheMiddle) {
  std::string pattern = (fs::temp_directory_path() / "icons_XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  std::string error;
  ASSERT_TRUE(IconPainter::WriteAll(dir / "icons", error)) << error;
  for (const int size : IconPainter::kSizes) {
    const fs::path file = dir / "icons" / ("icon-" + std::to_string(size) + ".png");
    const std::optional<Image> icon = PngCodec::ReadFile(file, error);
    ASSERT_TRUE(icon) << file << ": " << error;
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    for (const auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(Alpha(*icon, x, y), 255) << file << " corner " << x << "," << y;
    const std::size_t corner = 0, middle = (static_cast<std::size_t>(size / 2) * size + size / 2) * 4;
    EXPECT_GT(icon->rgba[middle] - icon->rgba[corner], 100)
        << file << ": the heart is not red on the dark ground";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace assetgen
