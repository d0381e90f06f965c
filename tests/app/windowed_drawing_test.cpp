#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "app/platform/windowed_platform.h"
#include "engine/ads/local_ad_service.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/sdl/scene_drawer.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/alloc_counter.h"

namespace app {
namespace {

using Rgb = std::array<int, 3>;

constexpr Rgb kRed{220, 30, 30};
constexpr Rgb kBlue{30, 30, 220};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBackground{engine::SceneDrawer::kBackground[0], engine::SceneDrawer::kBackground[1],
                          engine::SceneDrawer::kBackground[2]};

// Square sprites of one colour, 100 pixels (one world unit) a side, in a resource folder of their own.
void WriteSprite(const std::filesystem::path& file, Rgb c) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr,
               SDL_MapRGBA(s->format, static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]),
                           static_cast<Uint8>(c[2]), 255));
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The window at its default 540 x 960 under the offscreen driver: 48 pixels a world unit, the
// world's origin at (270, 480), the reference screen at half size.
class WindowedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    _dir = std::filesystem::temp_directory_path() /
           ("ms_windowed_drawing_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string why;
    _resources = std::make_unique<engine::Resources>(_dir);
    _platform = WindowedPlatform::Open(*_resources, false, &why);
    ASSERT_TRUE(_platform) << why;
    WriteSprite(_dir / "Red.png", kRed);
    WriteSprite(_dir / "Blue.png", kBlue);
    NewScene();
  }
  void TearDown() override {
    _scene.reset();
    _platform.reset();
    std::filesystem::remove_all(_dir);
  }

  engine::GameObject* Sprite(const char* name, const char* sprite, engine::Vec3 at, int order,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = _scene->CreateObject(name, parent);
    o->SetPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return o;
  }

  engine::GameObject* Widget(const char* name, float x, float y, float w, float h) {
    engine::GameObject* o = _scene->CreateObject(name);
    auto* rect = o->AddComponent<engine::UIRect>();
    rect->x = x;
    rect->y = y;
    rect->width = w;
    rect->height = h;
    return o;
  }

  void Draw() { _platform->Draw(*_scene, _ads); }

  // What 60 frames played and drawn allocate after three that make their pictures; with the
  // window's events pumped each frame when `pumpEvents`.
  std::size_t AllocationsOnceWarm(bool pumpEvents) {
    for (int i = 0; i < 3; ++i) {
      _scene->Frame(1.0f / 60.0f);
      Draw();
    }
    return testsupport::AllocationsDuring([&] {
      for (int i = 0; i < 60; ++i) {
        _scene->Frame(1.0f / 60.0f);
        if (pumpEvents) _platform->PumpEvents(*_scene, _ads, true);
        Draw();
        _platform->Present();
      }
    });
  }

  // An empty scene over the resources, with the advertising service.
  void NewScene() {
    engine::SceneServices services;
    services.resources = _resources.get();
    services.ads = &_ads;
    _scene = std::make_unique<engine::Scene>(services);
  }

  // Opens the window again over the resources and a generated root whose atlas is one page of
  // `w` x `h` pixels, transparent but for the `fills` (in order), with the `sprites` entries of
  // its Sprites.json; and an empty scene.
  void OpenWithAtlas(int w, int h, std::initializer_list<std::pair<SDL_Rect, Rgb>> fills,
                     const char* sprites) {
    const std::filesystem::path generated = _dir / "generated";
    std::filesystem::create_directories(generated / "Atlas");
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(page, nullptr);
    for (const auto& [rect, c] : fills)
      SDL_FillRect(page, &rect,
                   SDL_MapRGBA(page->format, static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]),
                               static_cast<Uint8>(c[2]), 255));
    ASSERT_EQ(IMG_SavePNG(page, (generated / "Atlas/Page0.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(page);
    std::ofstream(generated / "Atlas/Sprites.json")
        << R"({"pages": ["Atlas/Page0"], "sprites": {)" << sprites << "}}";
    _scene.reset();
    _platform.reset();
    _resources = std::make_unique<engine::Resources>(_dir);
    _resources->AddRoot(generated);
    ASSERT_EQ(_resources->AtlasError(), "");
    std::string why;
    _platform = WindowedPlatform::Open(*_resources, false, &why);
    ASSERT_TRUE(_platform) << why;
    NewScene();
  }

  Rgb PixelAtWorld(float x, float y) { return Pixel(270.0f + x * 48.0f, 480.0f - y * 48.0f); }
  Rgb Pixel(float ox, float oy) {
    const SDL_Rect r{static_cast<int>(ox), static_cast<int>(oy), 1, 1};
    std::array<Uint8, 4> p{};
    EXPECT_EQ(SDL_RenderReadPixels(_platform->Window().Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p.data(), 4),
              0);
    return {p[0], p[1], p[2]};
  }

  std::filesystem::path _dir;
  std::unique_ptr<engine::Resources> _resources;
  engine::LocalAdService _ads;
  std::unique_ptr<WindowedPlatform> _platform;
  std::unique_ptr<engine::Scene> _scene;
};

TEST_F(WindowedDrawing, SpritesStackBySortingOrderThenDistanceThenSceneOrder) {
  struct Case {
    const char* what;
    int orderA, orderB;
    float zA, zB;
    Rgb seen;  // A is red and made first, B blue
  };
  const Case cases[] = {
      {"higher order on top, made first", 2, 1, 0.0f, 0.0f, kRed},
      {"higher order on top, made last", 1, 2, 0.0f, 0.0f, kBlue},
      {"one order: nearer the camera on top", 0, 0, -1.0f, 0.0f, kRed},
      {"one order: farther one under", 0, 0, 1.0f, 0.0f, kBlue},
      {"order wins over distance", 3, 0, 5.0f, -5.0f, kRed},
      {"all equal: the later one on top", 0, 0, 0.0f, 0.0f, kBlue},
  };
  for (const Case& c : cases) {
    _scene = nullptr;
    engine::SceneServices services;
    services.resources = _resources.get();
    _scene = std::make_unique<engine::Scene>(services);
    Sprite("A", "Red", {1.0f, 1.0f, c.zA}, c.orderA);
    Sprite("B", "Blue", {1.0f, 1.0f, c.zB}, c.orderB);
    Draw();
    EXPECT_EQ(PixelAtWorld(1.0f, 1.0f), c.seen) << c.what;
  }
}

TEST_F(WindowedDrawing, SpritesSitAtTheirPlaceAndScaleThroughTheCamera) {
  engine::GameObject* big = Sprite("Big", "Red", {2.0f, 3.0f, 0.0f}, 0);
  big->SetLocalScale({2.0f, 2.0f, 1.0f});  // two units a side: x 1..3, y 2..4
  Draw();
  EXPECT_EQ(PixelAtWorld(2.0f, 3.0f), kRed);
  EXPECT_EQ(PixelAtWorld(1.1f, 2.1f), kRed);
  EXPECT_EQ(PixelAtWorld(2.9f, 3.9f), kRed);
  EXPECT_EQ(PixelAtWorld(0.9f, 3.0f), kBackground);
  EXPECT_EQ(PixelAtWorld(2.0f, 4.1f), kBackground);
  EXPECT_EQ(PixelAtWorld(-2.0f, -3.0f), kBackground);
}

// An atlas page holds a red square at its left and a blue one 20 pixels to its right, the blue
// one rasterized at twice its own size; a third sprite is a loose file in front of the atlas.
TEST_F(WindowedDrawing, AtlasSpritesAreDrawnFromTheirOwnRectangleAtTheirOwnSize) {
  OpenWithAtlas(220, 100,
                {{{0, 0, 220, 100}, Rgb{0, 255, 0}}, {{0, 0, 100, 100}, kRed}, {{120, 0, 100, 100}, kBlue}},
                R"("A/Red": {"page": 0, "x": 0, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100},
      "A/Blue": {"page": 0, "x": 120, "y": 0, "w": 100, "h": 100, "width": 50, "height": 50},
      "Red": {"page": 0, "x": 120, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100})");
  ASSERT_FALSE(HasFatalFailure());

  Sprite("Red", "A/Red", {-3.0f, 0.0f, 0.0f}, 0);
  Sprite("Blue", "A/Blue", {0.0f, 0.0f, 0.0f}, 0);
  Sprite("Loose", "Red", {3.0f, 0.0f, 0.0f}, 0);
  Draw();
  EXPECT_EQ(PixelAtWorld(-3.0f, 0.0f), kRed);
  EXPECT_EQ(PixelAtWorld(-2.55f, 0.45f), kRed);  // one unit a side, and none of the page's green
  EXPECT_EQ(PixelAtWorld(-2.4f, 0.0f), kBackground);
  EXPECT_EQ(PixelAtWorld(0.2f, 0.2f), kBlue);  // half a unit: its own size, not its pixels'
  EXPECT_EQ(PixelAtWorld(0.35f, 0.0f), kBackground);
  EXPECT_EQ(PixelAtWorld(3.0f, 0.0f), kRed);  // the root before the atlas's wins
}

// Sprites drawn one after another from one texture with one blend reach the renderer as one
// batch; a sprite of another texture, an opaque one or a hit's flash between them starts another.
// The background's fill is one call of its own.
TEST_F(WindowedDrawing, SpritesOfOneAtlasPageInARowAreDrawnInOneCall) {
  OpenWithAtlas(220, 100, {{{0, 0, 100, 100}, kRed}, {{120, 0, 100, 100}, kBlue}},
                R"("A/Red": {"page": 0, "x": 0, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100},
      "A/Blue": {"page": 0, "x": 120, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100})");
  ASSERT_FALSE(HasFatalFailure());

  // Sprites left to right by sorting order: '.' a page sprite, 'o' the same opaque, 'f' flashing,
  // 'L' a sprite of its own file (another texture).
  struct Case {
    const char* sprites;
    int calls;
  };
  for (const Case& c : {Case{"", 1}, Case{"......", 2}, Case{"...L...", 4}, Case{"..oo..", 4},
                        Case{"..f..", 4}, Case{"LL..LL", 4}}) {
    SCOPED_TRACE(c.sprites);
    NewScene();
    const std::string kinds = c.sprites;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const float x = -4.0f + static_cast<float>(i) * 1.2f;
      engine::GameObject* o = Sprite("S", kinds[i] == 'L' ? "Blue" : (i % 2 ? "A/Blue" : "A/Red"),
                                     {x, 0.0f, 0.0f}, static_cast<int>(i));
      auto* sprite = o->GetComponent<engine::SpriteRenderer>();
      sprite->opaque = kinds[i] == 'o';
      if (kinds[i] == 'f') sprite->Flash(1.0f);
    }
    Draw();
    EXPECT_EQ(_platform->DrawCalls(), c.calls);
    // Each still shows its own rectangle of the page, in its place.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const Rgb want = kinds[i] == 'L' || i % 2 ? kBlue : kRed;
      if (kinds[i] != 'f') EXPECT_EQ(PixelAtWorld(-4.0f + static_cast<float>(i) * 1.2f, 0.0f), want) << i;
    }
  }
}

// The scene's palette recolours an atlas sprite inside its circle as the page is drawn (once, when
// two names share its rectangle), and the sprite comes back as the art has it when the palette is
// cleared.
TEST_F(WindowedDrawing, ThePaletteRecoloursAnAtlasSpriteInsideItsCircleUntilCleared) {
  OpenWithAtlas(100, 100, {{{0, 0, 100, 100}, kRed}},
                R"("A/Red": {"page": 0, "x": 0, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100},
      "A/Same": {"page": 0, "x": 0, "y": 0, "w": 100, "h": 100, "width": 100, "height": 100})");
  ASSERT_FALSE(HasFatalFailure());

  Sprite("Red", "A/Red", {0.0f, 0.0f, 0.0f}, 0);
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kRed);
  // Red and blue trade places within 25 sprite pixels of the middle; the sprite drawn alike,
  // which shares its rectangle, is not traded back.
  const std::array<float, 9> swap{0, 0, 1, 0, 1, 0, 1, 0, 0};
  _scene->GetPalette().Set({{"A/Red", 50.0f, 50.0f, 25.0f, swap}, {"A/Same", 50.0f, 50.0f, 25.0f, swap}});
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kBlue);
  EXPECT_EQ(PixelAtWorld(0.4f, 0.4f), kRed) << "outside the circle";
  _scene->GetPalette().Clear();
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kRed);
}

TEST_F(WindowedDrawing, OnlyActiveObjectsAreDrawnAndMissingSpritesShowAsMagenta) {
  engine::GameObject* panel = _scene->CreateObject("Panel");
  Sprite("Hidden", "Red", {-2.0f, 0.0f, 0.0f}, 0, panel);
  engine::GameObject* off = Sprite("Off", "Red", {2.0f, 0.0f, 0.0f}, 0);
  Sprite("Missing", "No/Such/Sprite", {0.0f, -3.0f, 0.0f}, 0);
  Sprite("NoSprite", "", {0.0f, 3.0f, 0.0f}, 0);
  panel->SetActive(false);
  off->SetActive(false);
  Draw();
  EXPECT_EQ(PixelAtWorld(-2.0f, 0.0f), kBackground);
  EXPECT_EQ(PixelAtWorld(2.0f, 0.0f), kBackground);
  EXPECT_EQ(PixelAtWorld(0.0f, -3.0f), kMagenta);
  EXPECT_EQ(PixelAtWorld(0.45f, -3.45f), kMagenta);  // a one-unit box
  EXPECT_EQ(PixelAtWorld(0.0f, 3.0f), kBackground);  // no sprite at all: nothing

  panel->SetActive(true);
  Draw();
  EXPECT_EQ(PixelAtWorld(-2.0f, 0.0f), kRed);
}

TEST_F(WindowedDrawing, WidgetsAreDrawnInScreenSpaceAboveTheWorld) {
  Sprite("World", "Red", {0.0f, 0.0f, 0.0f}, 100)->SetLocalScale({4.0f, 4.0f, 1.0f});
  // A panel over the world's centre (reference 540, 960) and a tinted sprite image low left.
  engine::GameObject* panel = Widget("Panel", 540.0f, 960.0f, 200.0f, 100.0f);
  panel->AddComponent<engine::Image>()->color = {0.0f, 1.0f, 0.0f};
  engine::GameObject* icon = Widget("Icon", 100.0f, 100.0f, 100.0f, 100.0f);
  auto* image = icon->AddComponent<engine::Image>();
  image->sprite = "Blue";
  engine::GameObject* label = Widget("Label", 540.0f, 1500.0f, 800.0f, 200.0f);
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Top Stage : 12";
  text->fontSize = 80;
  Draw();
  EXPECT_EQ(Pixel(270.0f, 480.0f), (Rgb{0, 255, 0}));
  EXPECT_EQ(Pixel(270.0f + 70.0f, 480.0f), kRed);  // the world around the panel
  EXPECT_EQ(Pixel(50.0f, 910.0f), kBlue);          // reference (100, 100) at half size, y down
  int lit = 0;
  for (int y = 180; y < 240; ++y)
    for (int x = 100; x < 440; ++x) lit += Pixel(static_cast<float>(x), static_cast<float>(y))[0] > 200;
  EXPECT_GT(lit, 200) << "the label's letters";

  text->gameObject()->SetActive(false);
  Draw();
  EXPECT_EQ(Pixel(270.0f, 210.0f), kBackground);
}

TEST_F(WindowedDrawing, ASpriteInHandIsDrawnOverTheWidgetsAtItsOffsetAndAFadedTextNotAtAll) {
  // A piece in hand: under a green panel it would vanish; over the widgets it shows, where its
  // offset draws it, while its object stays put.
  engine::GameObject* held = Sprite("Held", "Red", {0.0f, 0.0f, 0.0f}, 10);
  Widget("Panel", 540.0f, 960.0f, 400.0f, 400.0f)->AddComponent<engine::Image>()->color = {0.0f, 1.0f, 0.0f};
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), (Rgb{0, 255, 0})) << "the world under the widgets";
  auto* sprite = held->GetComponent<engine::SpriteRenderer>();
  sprite->overUi = true;
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kRed) << "over the panel";
  sprite->drawOffset = {0.0f, 1.5f, 0.0f};
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 1.5f), kRed) << "drawn lifted";
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), (Rgb{0, 255, 0})) << "nothing left at the object's own place";
  EXPECT_EQ(held->Position().y, 0.0f);

  auto* text = Widget("Label", 540.0f, 1500.0f, 800.0f, 200.0f)->AddComponent<engine::Text>();
  text->text = "Bench full";
  text->fontSize = 80;
  text->alpha = 0.0f;
  Draw();
  for (int y = 180; y < 240; ++y)
    for (int x = 100; x < 440; x += 4)
      ASSERT_EQ(Pixel(static_cast<float>(x), static_cast<float>(y)), kBackground);
}

TEST_F(WindowedDrawing, AVideoCoversTheGameAndItsCloseControlEndsItEarly) {
  bool closed = false;
  bool rewarded = false;
  _ads.Initialize("app");
  _ads.GetRewardedAd().OnAdClosed = [&] { closed = true; };
  _ads.GetRewardedAd().OnUserEarnedReward = [&](const std::string&, double) { rewarded = true; };
  _ads.CreateBanner("banner", engine::AdPosition::Top)->Load();
  _ads.GetRewardedAd().Load("video");
  _ads.Pump(engine::LocalAdService::kLoadSeconds + 0.1f);
  Sprite("World", "Red", {0.0f, 0.0f, 0.0f}, 0);

  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kRed);
  EXPECT_EQ(Pixel(270.0f, 10.0f), (Rgb{236, 236, 228})) << "the banner across the top";

  _ads.GetRewardedAd().Show();
  Draw();
  EXPECT_NE(PixelAtWorld(0.0f, 0.0f), kRed) << "the video covers the world";

  // A press on the game under the video reaches nothing; one on the close control closes it.
  const engine::AdOverlay::Rect close = engine::AdOverlay::CloseControl(1080, 1920);
  auto click = [](float windowX, float windowY) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(windowX);
      e.button.y = static_cast<int>(windowY);
      SDL_PushEvent(&e);
    }
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  click(270.0f, 480.0f);
  EXPECT_TRUE(_platform->PumpEvents(*_scene, _ads, true));
  EXPECT_TRUE(_ads.IsShowing());
  _scene->GetInput().BeginFrame();
  EXPECT_FALSE(_scene->GetInput().GetMouseButtonDown(0));

  click(close.x / 2.0f, (1920.0f - close.y) / 2.0f);
  EXPECT_TRUE(_platform->PumpEvents(*_scene, _ads, true));
  EXPECT_FALSE(_ads.IsShowing());
  _ads.Pump(0.0f);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded);
  Draw();
  EXPECT_EQ(PixelAtWorld(0.0f, 0.0f), kRed);
}

TEST_F(WindowedDrawing, AResizedWindowKeepsTheNineBySixteenPictureBetweenBarsOfFelt) {
  Sprite("World", "Red", {0.0f, 0.0f, 0.0f}, 0)->SetLocalScale({11.25f, 20.0f, 1.0f});  // the whole view
  // The bars carry the table's felt on, not black.
  const Rgb felt{engine::SceneDrawer::kBars[0], engine::SceneDrawer::kBars[1], engine::SceneDrawer::kBars[2]};
  ASSERT_EQ(felt, (Rgb{engine::SceneDrawer::kBackground[0], engine::SceneDrawer::kBackground[1],
                       engine::SceneDrawer::kBackground[2]}));
  _platform->Window().SetSize(800, 900);  // the picture: 506.25 x 900, bars of 146.875 left and right
  SDL_PumpEvents();
  Draw();
  const engine::Letterbox box = _platform->Layout(*_scene);
  ASSERT_NEAR(box.ViewWidth(), 506.25f, 0.01f);
  EXPECT_EQ(Pixel(10.0f, 450.0f), felt) << "left bar";
  EXPECT_EQ(Pixel(790.0f, 450.0f), felt) << "right bar";
  EXPECT_EQ(Pixel(150.0f, 450.0f), kRed) << "the picture's left edge";
  EXPECT_EQ(Pixel(650.0f, 450.0f), kRed) << "the picture's right edge";
  EXPECT_EQ(Pixel(400.0f, 1.0f), kRed) << "no bars above and below";

  // A 9:19.5 phone: the picture is 360 x 640, with bars of 70 above and below.
  _platform->Window().SetSize(360, 780);
  SDL_PumpEvents();
  Draw();
  ASSERT_NEAR(_platform->Layout(*_scene).ViewHeight(), 640.0f, 0.01f);
  EXPECT_EQ(Pixel(180.0f, 10.0f), felt) << "top bar";
  EXPECT_EQ(Pixel(180.0f, 770.0f), felt) << "bottom bar";
  EXPECT_EQ(Pixel(180.0f, 72.0f), kRed) << "the picture's top edge";
  EXPECT_EQ(Pixel(180.0f, 708.0f), kRed) << "the picture's bottom edge";
}

// The shipped count-down's "Next Stage : N" stays on one line on a 360 x 640 phone, where it is
// drawn at 12 px in a box a third of its reference width (the glyphs rounded up to whole pixels
// make it wider than a third of its reference size).
TEST_F(WindowedDrawing, TheCountDownsStageFitsOneLineOnAPhone) {
  std::ifstream in(std::filesystem::path(MS_TEST_FIXTURES) / ".." / ".." / "Resources" / "Scenes" /
                   "Main.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::optional<nlohmann::json> label;
  for (const auto& o : scene["objects"]) {
    if (o["name"] != "Canvas") continue;
    for (const auto& c : o["children"]) {
      if (c["name"] != "CountPanel") continue;
      for (const auto& k : c["children"])
        if (k["name"] == "NextStageText") label = k;
    }
  }
  ASSERT_TRUE(label);
  float width = 0.0f;
  int fontSize = 0;
  for (const auto& c : (*label)["components"]) {
    if (c["type"] == "UIRect") width = c["width"].get<float>();
    if (c["type"] == "Text") fontSize = c["fontSize"].get<int>();
  }
  constexpr float kPhone = 640.0f / 1920.0f;  // output pixels per reference pixel
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * kPhone));
  const int wrap = static_cast<int>(width * kPhone);
  int w = 0;
  int oneLine = 0;
  ASSERT_TRUE(_platform->MeasureText("Next Stage : 1", pixelSize, wrap, w, oneLine));
  for (const char* text : {"Next Stage : 12", "Next Stage : 30"}) {
    int h = 0;
    ASSERT_TRUE(_platform->MeasureText(text, pixelSize, wrap, w, h));
    EXPECT_EQ(h, oneLine) << text << " in " << wrap << " px at " << pixelSize << " px";
  }
}

// Every text of the shipped scene that takes one line on the reference screen takes one line on a
// 360 x 640 phone too, where its glyphs are rounded up to whole pixels at a third of its size.
TEST_F(WindowedDrawing, EveryOneLineTextOfTheSceneStaysOneLineOnAPhone) {
  std::ifstream in(std::filesystem::path(MS_TEST_FIXTURES) / ".." / ".." / "Resources" / "Scenes" /
                   "Main.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  constexpr float kPhone = 640.0f / 1920.0f;
  int checked = 0;
  std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& o,
                                                                             const std::string& path) {
    const std::string here = path + "/" + o.value("name", "");
    float width = 0.0f;
    const nlohmann::json* text = nullptr;
    const nlohmann::json none = nlohmann::json::array();
    for (const auto& c : o.contains("components") ? o["components"] : none) {
      if (c["type"] == "UIRect") width = c.value("width", 0.0f);
      if (c["type"] == "Text") text = &c;
    }
    if (text && width > 0.0f && !text->value("text", "").empty()) {
      const std::string words = text->value("text", "");
      const int size = text->value("fontSize", 0);
      int w = 0;
      int h = 0;
      int line = 0;
      // One line's height: a single letter's, in a box as wide.
      ASSERT_TRUE(_platform->MeasureText("A", size, static_cast<int>(width), w, line));
      ASSERT_TRUE(_platform->MeasureText(words, size, static_cast<int>(width), w, h));
      // A second line at least doubles the height; a descender adds a pixel or two.
      if (2 * h < 3 * line && words.find('\n') == std::string::npos) {
        const int phoneSize = static_cast<int>(std::lround(static_cast<float>(size) * kPhone));
        ASSERT_TRUE(_platform->MeasureText("A", phoneSize, static_cast<int>(width * kPhone), w, line));
        ASSERT_TRUE(_platform->MeasureText(words, phoneSize, static_cast<int>(width * kPhone), w, h));
        EXPECT_LT(2 * h, 3 * line) << here << ": \"" << words << "\" wraps on a phone";
        ++checked;
      }
    }
    for (const auto& child : o.contains("children") ? o["children"] : none) visit(child, here);
  };
  for (const auto& o : scene["objects"])
    if (o["name"] == "Canvas") visit(o, "");
  EXPECT_GT(checked, 0);
}

TEST_F(WindowedDrawing, DrawingARunningSceneAllocatesNothingOnceItsPicturesAreMade) {
  for (int i = 0; i < 40; ++i) Sprite("Enemy", i % 2 ? "Red" : "Blue", {0.1f * i - 2.0f, 0.0f, 0.0f}, i % 3);
  Sprite("Missing", "No/Such", {0.0f, 4.0f, 0.0f}, 0);
  engine::GameObject* effect = Sprite("Effect", "Red", {2.0f, -2.0f, 0.0f}, 9);
  auto* animator = effect->AddComponent<engine::Animator>();
  animator->_clipLength = 10.0f;
  auto* particles = effect->AddComponent<engine::ParticleSystem>();
  particles->loop = true;
  auto* line = effect->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(4);
  for (int i = 0; i < 4; ++i) line->SetPosition(i, {static_cast<float>(i), 1.0f, 0.0f});
  Widget("Panel", 540.0f, 300.0f, 400.0f, 100.0f)->AddComponent<engine::Image>()->sprite = "Blue";
  Widget("Label", 540.0f, 1500.0f, 800.0f, 200.0f)->AddComponent<engine::Text>()->text = "Next Stage : 3";
  _ads.Initialize("app");
  _ads.CreateBanner("banner", engine::AdPosition::Top)->Load();
  _scene->Build();
  animator->SetTrigger("Hit");
  particles->Play();
  EXPECT_EQ(AllocationsOnceWarm(true), 0u);
}

// The size a text is drawn at, at each text size: its own at 100 %, its scaled one where it is not
// marked to fit or has the room, and for a fitting one in a tight box the largest that stays inside
// it on as many lines as at its own size, never below its own.
TEST_F(WindowedDrawing, AFittingTextGrowsOnlyAsFarAsItsBoxAllows) {
  struct Case {
    const char* what;
    int percent;
    bool fit;
    float width, height;  // the box, reference pixels
    int least, most;      // the size drawn
  };
  const Case cases[] = {
      {"100 %: its own size", 100, true, 120.0f, 60.0f, 40, 40},
      {"150 % not fitting: scaled whatever its box", 150, false, 120.0f, 60.0f, 60, 60},
      {"150 % fitting with room: scaled", 150, true, 900.0f, 300.0f, 60, 60},
      {"125 % fitting with room: scaled", 125, true, 900.0f, 300.0f, 50, 50},
      {"150 % fitting in a box one size too short: between", 150, true, 900.0f, 62.0f, 41, 59},
      {"150 % fitting where even its own size overflows: its own", 150, true, 20.0f, 20.0f, 40, 40},
  };
  engine::GameObject* o = Widget("Label", 540.0f, 960.0f, 100.0f, 100.0f);
  auto* text = o->AddComponent<engine::Text>();
  text->text = "Next Stage : 12";
  text->fontSize = 40;
  auto* box = o->GetComponent<engine::UIRect>();
  int line = 0;
  int w = 0;
  ASSERT_TRUE(_platform->MeasureText("Next Stage : 12", 40, 900, w, line));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _scene->GetUI().SetTextPercent(c.percent);
    text->fit = c.fit;
    box->width = c.width;
    box->height = c.height;
    const int size = _platform->DrawnFontSize(*text, *box, _scene->GetUI());
    EXPECT_GE(size, c.least);
    EXPECT_LE(size, c.most);
    if (c.fit && size > text->fontSize) {
      int h = 0;
      ASSERT_TRUE(_platform->MeasureText(text->text, size, static_cast<int>(c.width), w, h));
      EXPECT_LE(w, static_cast<int>(c.width));
      EXPECT_LE(h, static_cast<int>(c.height) + 1);
      EXPECT_LT(h, 2 * line) << "one line, as at its own size";
    }
  }
}

TEST_F(WindowedDrawing, DrawingAtTheLargestTextSizeAllocatesNothingOnceItsPicturesAreMade) {
  Widget("Label", 540.0f, 1500.0f, 800.0f, 200.0f)->AddComponent<engine::Text>()->text = "Next Stage : 3";
  auto* tight = Widget("Count", 540.0f, 900.0f, 120.0f, 48.0f)->AddComponent<engine::Text>();
  tight->text = "0/4";
  tight->fontSize = 40;
  tight->fit = true;
  _scene->Build();
  _scene->GetUI().SetTextPercent(150);
  EXPECT_EQ(AllocationsOnceWarm(false), 0u);
}

TEST_F(WindowedDrawing, AScreenshotIsAPngOfTheWindow) {
  Sprite("World", "Blue", {0.0f, 0.0f, 0.0f}, 0);
  Draw();
  const std::string file = (_dir / "shot.png").string();
  std::string why;
  ASSERT_TRUE(_platform->SaveScreenshot(file, &why)) << why;
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + 480 * rgba->pitch + 270 * 4;
  EXPECT_EQ((Rgb{px[0], px[1], px[2]}), kBlue);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  EXPECT_FALSE(_platform->SaveScreenshot((_dir / "no" / "such" / "dir.png").string(), &why));
  EXPECT_NE(why, "");
}

}  // namespace
}  // namespace app
