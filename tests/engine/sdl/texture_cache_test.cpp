/*
 * Runs a sprite loader on real and forged image files and checks what it returns and what it
 * writes to stderr. Each test puts files into a temporary folder that serves as the resource root,
 * makes a cache on a software renderer and asks for sprites by path without extension. The cache
 * is local to the test body, so its textures are gone before TearDown destroys the renderer.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../resources/png_test_file.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::vector<std::byte>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The window's sprite loader on a software renderer: no display needed.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "texture_cache_test_XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string rather than a const one.
    root = mkdtemp(pattern.data());
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    resources = std::make_unique<Resources>(root);
  }
  void TearDown() override {
    // SetUp can stop halfway and leave either pointer null. The renderer goes first since it draws
    // into the surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    fs::remove_all(root);
  }

  // A real image of `w` x `h` pixels, written as PNG or, under a .png name, as BMP.
  void WriteImage(const fs::path& file, int w, int h, bool asBmp = false) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    ASSERT_EQ(asBmp ? SDL_SaveBMP(s, file.string().c_str()) : IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  fs::path root;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Resources> resources;
};

TEST_F(TextureCacheTest, LoadsAPng) {
  WriteImage(root / "UI/Title.png", 512, 128);
  TextureCache cache(renderer, resources.get());
  const TextureCache::Sprite* sprite = cache.Get("UI/Title");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 512);
  EXPECT_EQ(sprite->height, 128);
}

// Each hostile file is refused before it is decoded, with one line naming the file and the reason,
// and drawn as a placeholder; the sprites beside it still load.
TEST_F(TextureCacheTest, RefusesHostileFilesBeforeDecoding) {
  struct Case {
    const char* name;
    const char* sprite;
    const char* why;
  };
  // The sizes test separate limits: 8193 x 1 is one past the side limit with few pixels, while
  // 5000 x 5000 keeps both sides under 8192 and fails on its 25,000,000 pixels.
  const std::vector<Case> cases = {
      {"2 KB declaring 60000 x 60000", "UI/Huge", "declares 60000 x 60000 pixels; a sprite is at most 8192"},
      {"a strip one pixel too long", "UI/Strip", "declares 8193 x 1 pixels"},
      {"more pixels than a sprite has", "UI/Square", "declares 5000 x 5000 pixels; a sprite has at most"},
      {"header cut short", "UI/Cut", "shorter than a PNG header"},
      {"a BMP under a PNG name", "UI/Bitmap", "not a PNG file"},
  };
  WriteBytes(root / "UI/Huge.png", testpng::MakeDeclaredPng(60000, 60000));
  WriteBytes(root / "UI/Strip.png", testpng::MakeDeclaredPng(8193, 1));
  WriteBytes(root / "UI/Square.png", testpng::MakeDeclaredPng(5000, 5000));
  std::vector<std::byte> cut = testpng::MakeDeclaredPng(16, 16);
  // A PNG starts with 8 signature bytes and 8 of chunk length and type, then width and height of 4
  // bytes each; 20 bytes end right after the width.
  cut.resize(20);
  WriteBytes(root / "UI/Cut.png", cut);
  WriteImage(root / "UI/Bitmap.png", 16, 16, true);
  WriteImage(root / "UI/Title.png", 512, 128);

  TextureCache cache(renderer, resources.get());
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.Get(c.sprite), nullptr) << c.name;
    // The second request must give null again without a second line on stderr.
    EXPECT_EQ(cache.Get(c.sprite), nullptr) << c.name;
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string file = (root / (std::string(c.sprite) + ".png")).string();
    EXPECT_NE(err.find(file + " refused: "), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << c.name << ": " << err;
    // The first newline is the last character, so there is one line. With nothing captured both
    // sides would be npos, so the searches above are what prove that a line was written.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "reported once: " << err;
  }
  EXPECT_NE(cache.Get("UI/Title"), nullptr);
  // The five refused sprites do not count as loaded.
  EXPECT_EQ(cache.LoadedCount(), 1u);
}

}  // namespace
}  // namespace engine
