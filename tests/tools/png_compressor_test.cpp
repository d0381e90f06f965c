/*
 * Runs the real rsvg-convert and optipng on shipped art inside the test's own folder, then
 * compares the files by size and bytes and the pictures by decoded pixels. A second test names a
 * program that does not exist and checks the error text.
 */
#include "tools/asset_gen/png_compressor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "tools/asset_gen/svg_rasterizer.h"
#include "tools/picture_file.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

using PngCompressorTest = testsupport::TestFolder;

// Shipped art as rsvg-convert writes it, then compressed: fewer bytes, the very same pixels, and
// the same bytes from two runs.
TEST_F(PngCompressorTest, ShipsTheSamePixelsInFewerBytesAndTheSameBytesEachTime) {
  std::string error;
  for (const char* art : {"UI/Play", "Board/PlayTile", "Piece/Level3/P101"}) {
    const fs::path svg = fs::path(app::DefaultResourceRoot()) / "Art" / (std::string(art) + ".svg");
    const fs::path plain = dir / "plain.png";
    ASSERT_TRUE(SvgRasterizer("rsvg-convert").Run(svg, plain, error)) << error;
    const fs::path once = dir / "once.png";
    const fs::path twice = dir / "twice.png";
    // The compressor rewrites the file it is given, so each run gets its own copy and the plain
    // one stays as the baseline. The names are reused for each piece of art, and without
    // overwrite_existing the second pass would throw.
    fs::copy_file(plain, once, fs::copy_options::overwrite_existing);
    fs::copy_file(plain, twice, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(PngCompressor("optipng").Run(once, error)) << error;
    ASSERT_TRUE(PngCompressor("optipng").Run(twice, error)) << error;
    EXPECT_LT(fs::file_size(once), fs::file_size(plain)) << art;
    EXPECT_EQ(testsupport::FileBytes(once), testsupport::FileBytes(twice)) << art;
    const auto before = PictureFile::Read(plain);
    const auto after = PictureFile::Read(once);
    ASSERT_TRUE(before && after) << art;
    // The byte arrays alone cannot tell shapes apart: 2x8 and 4x4 pictures both hold 64 bytes.
    EXPECT_EQ(after->width, before->width) << art;
    EXPECT_EQ(after->height, before->height) << art;
    EXPECT_TRUE(after->rgba == before->rgba) << art << ": the pixels changed";
  }
}

TEST_F(PngCompressorTest, AMissingProgramSaysWhatToInstall) {
  std::string error;
  // The input file exists, so the failure does not come from a missing picture.
  std::ofstream(dir / "a.png") << "x";
  EXPECT_FALSE(PngCompressor("no-such-optipng").Run(dir / "a.png", error));
  EXPECT_NE(error.find("install optipng"), std::string::npos) << error;
}

}  // namespace
}  // namespace assetgen
