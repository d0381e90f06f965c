// `screenshot FILE` and `backdrop FILE` in the real windowed game (offscreen): a picture is
// written only as a new file or over an earlier PNG, never through a link and never in place, so a
// script cannot overwrite the prefs or anything else the player keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
const std::string kPrefs = "{\"HighestScore\": 7}\n";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScreenshotFile : public testsupport::DriverTest {
 protected:
  // Runs one command of the windowed game without a display; its exit code and output.
  testsupport::DriverOutput Shoot(const std::string& command, const std::string& options = "") {
    std::ofstream(dir / "script.txt") << command << "\n";
    return testsupport::RunProcess("SDL_VIDEODRIVER=offscreen " + std::string(MS_BINARY) +
                                   " --silent --prefs " + Prefs().string() + " --script " +
                                   (dir / "script.txt").string() + options);
  }
};

TEST_F(ScreenshotFile, WritesOnlyANewFileOrOverAnEarlierPng) {
  const fs::path shots = dir / "shots";
  const fs::path target = shots / "shot.png";
  const std::string earlier = kPngSignature + "an earlier picture";
  struct Case {
    const char* what;
    const char* command;
    std::function<void()> prepare;  // what is at `target` (and beside it) before the command
    const char* error;              // empty when the picture is written
    std::function<void()> check;    // what must hold afterwards
  };
  const Case cases[] = {
      {"a new file", "screenshot", [] {}, "", [] {}},
      {"an earlier PNG, replaced by a new file of its own", "backdrop",
       [&] {
         std::ofstream(target, std::ios::binary) << earlier;
         fs::create_hard_link(target, shots / "kept.png");
       },
       "",
       [&] {
         // Written in place, the other name of the old file would show the new picture too.
         EXPECT_EQ(Contents(shots / "kept.png"), earlier);
       }},
      {"the prefs file", "screenshot", [&] { fs::copy_file(Prefs(), target); },
       " exists and is not a PNG; a picture is written only as a new file or over an earlier PNG",
       [&] { EXPECT_EQ(Contents(target), kPrefs); }},
      {"an empty file", "backdrop", [&] { std::ofstream{target}; }, " exists and is not a PNG",
       [&] { EXPECT_EQ(fs::file_size(target), 0u); }},
      {"a link to the prefs", "screenshot", [&] { fs::create_symlink(Prefs(), target); },
       " is a link; a picture is never written through one",
       [&] { EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target))); }},
      {"a link to an earlier PNG", "backdrop",
       [&] {
         std::ofstream(shots / "real.png", std::ios::binary) << earlier;
         fs::create_symlink("real.png", target);
       },
       " is a link", [&] { EXPECT_EQ(Contents(shots / "real.png"), earlier); }},
      {"a dangling link", "screenshot", [&] { fs::create_symlink(shots / "elsewhere.png", target); },
       " is a link", [&] { EXPECT_FALSE(fs::exists(fs::symlink_status(shots / "elsewhere.png"))); }},
      {"a folder", "screenshot", [&] { fs::create_directory(target); }, " is a folder",
       [&] { EXPECT_TRUE(fs::is_directory(target)); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(shots);
    fs::create_directories(shots);
    std::ofstream(Prefs(), std::ios::binary) << kPrefs;
    c.prepare();
    const testsupport::DriverOutput r = Shoot(std::string(c.command) + " " + target.string());
    if (*c.error == '\0') {
      EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.out;
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(target))) << c.what;
      EXPECT_EQ(Contents(target).substr(0, kPngSignature.size()), kPngSignature) << c.what;
      EXPECT_GT(fs::file_size(target), 1000u) << c.what;
    } else {
      EXPECT_EQ(r.exitCode, 2) << c.what << "\n" << r.out;
      const std::string message =
          "script.txt:1: " + std::string(c.command) + ": \"" + target.string() + "\"" + c.error;
      EXPECT_NE(r.out.find(message), std::string::npos) << c.what << "\n" << r.out;
    }
    c.check();
    EXPECT_EQ(Contents(Prefs()), kPrefs) << c.what;
    for (const auto& e : fs::directory_iterator(shots))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << c.what << ": " << e.path();
  }
}

// A name with a space is written in quotes, as the driver reads any word.
TEST_F(ScreenshotFile, ANameWithSpacesIsQuoted) {
  const testsupport::DriverOutput r = Shoot("screenshot \"" + (dir / "two words.png").string() + "\"");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Contents(dir / "two words.png").substr(0, kPngSignature.size()), kPngSignature);
  const testsupport::DriverOutput missing = Shoot("screenshot " + (dir / "none" / "shot.png").string());
  EXPECT_EQ(missing.exitCode, 2) << missing.out;
  EXPECT_NE(
      missing.out.find("script.txt:1: screenshot: cannot write \"" + (dir / "none" / "shot.png").string()),
      std::string::npos)
      << missing.out;
}

// --window sets the window's size, and a picture is the window's: 1080 x 1920 is the reference
// screen pixel for pixel, a 9:19.5 phone's is kept whole with its bars.
TEST_F(ScreenshotFile, IsAsLargeAsTheWindowTheCommandLineAsks) {
  auto be32 = [](const std::string& png, std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  struct Case {
    const char* window;  // empty: the default window
    unsigned width;
    unsigned height;
  };
  for (const Case& c : {Case{"", 540, 960}, Case{"1080x1920", 1080, 1920}, Case{"360x780", 360, 780}}) {
    const fs::path shot = dir / ("shot" + std::string(c.window) + ".png");
    const testsupport::DriverOutput r =
        Shoot("screenshot " + shot.string(), *c.window ? std::string(" --window ") + c.window : "");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string png = Contents(shot);
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(png, 16), c.width) << c.window;
    EXPECT_EQ(be32(png, 20), c.height) << c.window;
  }
}

}  // namespace
