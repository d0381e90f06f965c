/*
 * Draws text labels through a text cache that may place them in the spare rows of an atlas
 * texture, and compares them with labels that have textures of their own. The fixture writes a
 * one-page atlas to a temporary folder and renders into a surface in memory, so pixels can be read
 * back directly. Open builds a texture cache with a chosen number of spare rows and a text cache
 * that borrows from it; a test then asks for labels and checks their place, pixels and count. The
 * text cache refers to the texture cache, so it is released first.
 */
#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_palette.h"
#include "engine/resources/resources.h"
#include "engine/sdl/texture_cache.h"
#include "support/test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Labels drawn into the spare room of the atlas's first page, on a software renderer told to give
// the page that room as the GPU's renderers do.
class SharedLabels : public testsupport::TestFolder {
 protected:
  void SetUp() override {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no font at " << kFont;
    if (TTF_WasInit() == 0) ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TestFolder::SetUp();
    fs::create_directories(dir / "Atlas");
    // The page is exactly as big as its one sprite, 256 x 32, so a label can share it only in rows
    // added below.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(page, nullptr);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 200, 30, 30, 255));
    ASSERT_EQ(IMG_SavePNG(page, (dir / "Atlas/Page0.png").string().c_str()), 0);
    SDL_FreeSurface(page);
    std::ofstream(dir / "Atlas/Sprites.json")
        << R"({"pages": ["Atlas/Page0"], "sprites": {"UI/Red": {"page": 0, "x": 0, "y": 0, "w": 256, "h": 32,)"
        << R"("width": 256, "height": 32}}})";
    resources = std::make_unique<Resources>(dir);
    ASSERT_EQ(resources->AtlasError(), "");
    target = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // Runs after a skipped or failed SetUp too, hence the null checks below. The caches go before
    // the renderer, which destroys its textures with it, and the surface goes last because the
    // software renderer draws into it.
    texts.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    TestFolder::TearDown();
  }

  void Open(int spareRows) {
    // The old text cache holds a pointer to the texture cache that the next line replaces.
    texts.reset();
    textures = std::make_unique<TextureCache>(renderer, resources.get());
    textures->SetSpareRows(spareRows);
    texts = std::make_unique<TextCache>(renderer, kFont);
    texts->ShareRoomOf(textures.get());
  }

  // The label drawn tinted at (10, 10) over grey, as the window draws a text.
  std::vector<Uint32> Drawn(const TextCache::Label& label) {
    SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(label.texture, 250, 220, 40);
    const SDL_Rect src{label.x, label.y, label.width, label.height};
    const SDL_Rect dst{10, 10, label.width, label.height};
    EXPECT_EQ(SDL_RenderCopy(renderer, label.texture, &src, &dst), 0) << SDL_GetError();
    // The texture may be the atlas page, so the tint is taken off again before sprites or other
    // labels are drawn from it.
    SDL_SetTextureColorMod(label.texture, 255, 255, 255);
    // SDL may queue drawing; presenting flushes it into the surface before the pixels are read.
    SDL_RenderPresent(renderer);
    const auto* px = static_cast<const Uint32*>(target->pixels);
    // A row of 400 pixels at 4 bytes has no padding, so the surface reads as one run of w * h
    // values.
    return {px, px + target->w * target->h};
  }

  std::unique_ptr<Resources> resources;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<TextCache> texts;
};

TEST_F(SharedLabels, LabelsGoBelowTheSpritesApartAndDrawAsFromTheirOwnTexture) {
  Open(0);
  const TextCache::Label* own = texts->Get("Top Stage : 7", 24, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(texts->SharedLabelCount(), 0u);
  const std::vector<Uint32> ownPixels = Drawn(*own);
  const int ownWidth = own->width;  // the label goes with its cache below

  Open(64);
  const TextureCache::Spare room = textures->SpareRoom();
  ASSERT_NE(room.texture, nullptr);
  EXPECT_EQ(room.y, 32);
  EXPECT_EQ(room.h, 64);
  const TextCache::Label* a = texts->Get("Top Stage : 7", 24, 0);
  const TextCache::Label* b = texts->Get("Play", 24, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(texts->SharedLabelCount(), 2u);
  EXPECT_EQ(a->texture, room.texture);
  EXPECT_EQ(b->texture, room.texture);
  // Below the sprites, apart by the clear pixel each has all round, and inside the texture.
  EXPECT_GE(a->y, room.y + 1);
  // Two clear pixels lie between neighbours, one from each label, whether b stands to the right of
  // a or on a row below.
  EXPECT_TRUE(b->x >= a->x + a->width + 2 || b->y >= a->y + a->height + 2);
  EXPECT_LE(b->x + b->width, room.textureW - 1);
  EXPECT_LE(b->y + b->height, room.textureH - 1);
  EXPECT_EQ(a->width, ownWidth);
  EXPECT_EQ(Drawn(*a), ownPixels);
  // The sprite above is as it was.
  const TextureCache::Sprite* red = textures->Get("UI/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->texture, room.texture);
  // 32 rows of sprite and 64 spare ones.
  EXPECT_EQ(red->textureH, 96);
}

TEST_F(SharedLabels, AFullRoomGivesTexturesOfTheirOwnAndARecolouredPageIsFilledAgain) {
  Open(40);
  std::vector<const TextCache::Label*> labels;
  // The number makes each text different; a repeated text could come from the cache and take no
  // further room.
  for (int i = 0; i < 12; ++i) labels.push_back(texts->Get("Label number " + std::to_string(i), 24, 0));
  for (const TextCache::Label* l : labels) ASSERT_NE(l, nullptr);
  const std::size_t shared = texts->SharedLabelCount();
  EXPECT_GT(shared, 0u);
  EXPECT_LT(shared, labels.size()) << "40 rows hold only a few labels of 24 pixels";
  EXPECT_NE(labels.back()->texture, textures->SpareRoom().texture);
  EXPECT_EQ(labels.back()->x, 0);

  // A palette change makes the page anew: what was drawn into it is drawn again when next asked.
  SpritePalette palette;
  SpriteRecolour blue;
  blue.sprite = "UI/Red";
  blue.cx = 32.0f;
  blue.cy = 16.0f;
  blue.radius = 10.0f;
  blue.matrix = {0, 0, 0, 0, 0, 0, 1, 0, 0};
  palette.Set({blue});
  textures->UsePalette(palette);
  const TextCache::Label* again = texts->Get("Label number 0", 24, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->texture, textures->SpareRoom().texture);
  // Labels drawn before the palette change no longer count; just the one asked for since does.
  EXPECT_EQ(texts->SharedLabelCount(), 1u);
}

}  // namespace
}  // namespace engine
