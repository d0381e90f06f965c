#include "tools/asset_gen/icon_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "tools/picture_file.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Home-screen icons are written at every size the manifest names, fully opaque (launchers show
// any hole as their own colour), with the picture in the middle standing out from the ground.
TEST(IconWriter, EverySizeIsWrittenOpaqueWithAPictureInTheMiddle) {
  std::string pattern = (fs::temp_directory_path() / "icons_XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  std::string error;
  ASSERT_TRUE(
      IconWriter::WriteAll(app::DefaultResourceRoot(), dir / "icons", SvgRasterizer("rsvg-convert"), error))
      << error;
  for (const int size : IconWriter::kSizes) {
    const fs::path file = dir / "icons" / ("icon-" + std::to_string(size) + ".png");
    const auto icon = PictureFile::Read(file);
    ASSERT_TRUE(icon) << file;
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    for (const auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(icon->At(x, y, 3), 255) << file << " corner " << x << "," << y;
    EXPECT_GT(icon->At(size / 2, size / 2, 0) - icon->At(0, 0, 0), 100)
        << file << ": the heart is not red on the dark ground";
  }
  fs::remove_all(dir);
}

TEST(IconWriter, AMissingRasterizerSaysWhatToInstall) {
  std::string pattern = (fs::temp_directory_path() / "icons_XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  std::string error;
  EXPECT_FALSE(
      IconWriter::WriteAll(app::DefaultResourceRoot(), dir, SvgRasterizer("no-such-rsvg-convert"), error));
  EXPECT_NE(error.find("librsvg2-bin"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace assetgen
