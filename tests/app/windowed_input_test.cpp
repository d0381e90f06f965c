#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/sdl/sdl_window.h"
#include "support/sdl_events.h"

namespace engine {
namespace {

constexpr int kRefW = 1080;
constexpr int kRefH = 1920;

TEST(Letterbox, MapsWindowPointsOntoTheReferenceScreenThroughItsBars) {
  struct Case {
    const char* what;
    int windowW, windowH, outputW, outputH;
    float wx, wy;  // a window point
    float sx, sy;  // the reference screen point it is
  };
  const Case cases[] = {
      {"exact fit, top-left", 540, 960, 540, 960, 0.0f, 0.0f, 0.0f, 1920.0f},
      {"exact fit, centre", 540, 960, 540, 960, 270.0f, 480.0f, 540.0f, 960.0f},
      {"exact fit, bottom-right", 540, 960, 540, 960, 540.0f, 960.0f, 1080.0f, 0.0f},
      // 800 x 900: the picture is 506.25 wide, with bars of 146.875 left and right.
      {"wide window, picture's left edge", 800, 900, 800, 900, 146.875f, 450.0f, 0.0f, 960.0f},
      {"wide window, centre", 800, 900, 800, 900, 400.0f, 450.0f, 540.0f, 960.0f},
      {"wide window, on the left bar", 800, 900, 800, 900, 0.0f, 900.0f, -313.3333f, 0.0f},
      // 540 x 1200: the picture is 960 high, with bars of 120 above and below.
      {"tall window, picture's top edge", 540, 1200, 540, 1200, 270.0f, 120.0f, 540.0f, 1920.0f},
      {"tall window, picture's bottom-left", 540, 1200, 540, 1200, 0.0f, 1080.0f, 0.0f, 0.0f},
      // A high-DPI screen: twice the pixels of the window's points; points map as on a plain one.
      {"high-DPI, centre", 540, 960, 1080, 1920, 270.0f, 480.0f, 540.0f, 960.0f},
      {"high-DPI, quarter", 540, 960, 1080, 1920, 135.0f, 720.0f, 270.0f, 480.0f},
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.windowW, c.windowH, c.outputW, c.outputH, kRefW, kRefH);
    const Vec3 s = box.WindowToScreen(c.wx, c.wy);
    EXPECT_NEAR(s.x, c.sx, 1e-3f) << c.what;
    EXPECT_NEAR(s.y, c.sy, 1e-3f) << c.what;
    // Drawing goes the other way, into output pixels.
    const float outputPerWindow = static_cast<float>(c.outputW) / static_cast<float>(c.windowW);
    EXPECT_NEAR(box.OutputX(s.x), c.wx * outputPerWindow, 1e-3f) << c.what;
    EXPECT_NEAR(box.OutputY(s.y), c.wy * outputPerWindow, 1e-3f) << c.what;
  }
}

TEST(Letterbox, KeepsNinthsBySixteenthsWhateverTheWindow) {
  for (const auto& [w, h] : {std::pair{540, 960}, {800, 900}, {1920, 1080}, {300, 1400}, {1, 1}}) {
    const Letterbox box = Letterbox::Fit(w, h, w, h, kRefW, kRefH);
    EXPECT_NEAR(box.ViewWidth() / box.ViewHeight(), 9.0f / 16.0f, 1e-4f) << w << "x" << h;
    EXPECT_TRUE(box.ViewWidth() <= static_cast<float>(w) + 1e-3f &&
                box.ViewHeight() <= static_cast<float>(h) + 1e-3f);
    // Centred: equal bars on both sides.
    EXPECT_NEAR(2.0f * box.ViewX() + box.ViewWidth(), static_cast<float>(w), 1e-3f);
    EXPECT_NEAR(2.0f * box.ViewY() + box.ViewHeight(), static_cast<float>(h), 1e-3f);
  }
}

// A real SDL window under the offscreen driver, and events pushed into SDL's queue as the
// platform would deliver them.
class WindowedInput : public ::testing::Test {
 protected:
  static constexpr int kWindowW = 800;  // wider than 9:16: bars left and right
  static constexpr int kWindowH = 900;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindow::Settings settings;
    settings.width = kWindowW;
    settings.height = kWindowH;
    settings.vsync = false;
    std::string why;
    _window = SdlWindow::Open(settings, &why);
    ASSERT_TRUE(_window) << why;
    _box = _window->Layout(kRefW, kRefH);
    ASSERT_NEAR(_box.WindowWidth(), kWindowW, 0.0f);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    testsupport::PushMouse(type, x, y, which);
  }
  static void PushFinger(Uint32 type, SDL_FingerID finger, int x, int y) {
    testsupport::PushFinger(type, finger, x, y, kWindowW, kWindowH);
  }

  // Everything queued, into `input`; returns the events the pump gave.
  std::vector<PlatformEvent> Pump(Input& input) {
    std::vector<PlatformEvent> seen;
    PlatformEvent e;
    while (_pump.Next(_box, e)) {
      seen.push_back(e);
      SdlEventPump::Inject(input, e);
    }
    return seen;
  }

  std::unique_ptr<SdlWindow> _window;
  Letterbox _box;
  SdlEventPump _pump;
};

// How a drag reads the pointer: the first touch when there is one, else the mouse's primary
// button; the point through the camera.
struct DragStep {
  enum { None, Press, Hold, Release } what = None;
  Vec3 world;
};

DragStep ReadDrag(const Input& input, const Camera& camera) {
  DragStep step;
  if (input.TouchCount() > 0) {
    const Touch t = input.GetTouch(0);
    step.world = camera.ScreenToWorldPoint(t.position);
    if (t.phase == TouchPhase::Began) step.what = DragStep::Press;
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) step.what = DragStep::Hold;
    if (t.phase == TouchPhase::Ended) step.what = DragStep::Release;
    return step;
  }
  step.world = camera.ScreenToWorldPoint(input.MousePosition());
  if (input.GetMouseButtonDown(0)) {
    step.what = DragStep::Press;
  } else if (input.GetMouseButtonUp(0)) {
    step.what = DragStep::Release;
  } else if (input.GetMouseButton(0)) {
    step.what = DragStep::Hold;
  }
  return step;
}

TEST_F(WindowedInput, TouchAndMouseAtOneWindowPlaceGiveTheDragTheSameWorldPoints) {
  const Camera camera;  // the scene's: 1080 x 1920, 10 units up from the centre
  // A press in the picture's upper left, a move across its centre, a release low on the right.
  const int path[3][2] = {{200, 150}, {400, 450}, {600, 800}};
  const Uint32 mouse[3] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP};
  const Uint32 finger[3] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};

  Input byMouse;
  Input byTouch;
  std::vector<DragStep> mouseSteps;
  std::vector<DragStep> touchSteps;
  for (int i = 0; i < 3; ++i) {
    PushMouse(mouse[i], path[i][0], path[i][1]);
    ASSERT_EQ(Pump(byMouse).size(), 1u);
    PushFinger(finger[i], 9001, path[i][0], path[i][1]);
    ASSERT_EQ(Pump(byTouch).size(), 1u);
    byMouse.BeginFrame();
    byTouch.BeginFrame();
    mouseSteps.push_back(ReadDrag(byMouse, camera));
    touchSteps.push_back(ReadDrag(byTouch, camera));
  }

  const decltype(DragStep::what) expected[3] = {DragStep::Press, DragStep::Hold, DragStep::Release};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mouseSteps[i].what, expected[i]) << "mouse step " << i;
    EXPECT_EQ(touchSteps[i].what, expected[i]) << "touch step " << i;
    EXPECT_NEAR(mouseSteps[i].world.x, touchSteps[i].world.x, 1e-3f) << "step " << i;
    EXPECT_NEAR(mouseSteps[i].world.y, touchSteps[i].world.y, 1e-3f) << "step " << i;
  }
  // And they are the right points: the window's centre is the camera's centre, and the picture
  // is 900 points for 20 units high.
  EXPECT_NEAR(mouseSteps[1].world.x, 0.0f, 1e-3f);
  EXPECT_NEAR(mouseSteps[1].world.y, 0.0f, 1e-3f);
  EXPECT_NEAR(mouseSteps[0].world.x, -200.0f / 45.0f, 1e-3f);
  EXPECT_NEAR(mouseSteps[0].world.y, 300.0f / 45.0f, 1e-3f);
  EXPECT_NEAR(touchSteps[2].world.x, 200.0f / 45.0f, 1e-3f);
  EXPECT_NEAR(touchSteps[2].world.y, -350.0f / 45.0f, 1e-3f);
  // The touch is gone the frame after its release.
  byTouch.BeginFrame();
  EXPECT_EQ(byTouch.TouchCount(), 0);
}

TEST_F(WindowedInput, MouseEventsMadeUpFromTouchesAreDropped) {
  Input input;
  PushFinger(SDL_FINGERDOWN, 5, 400, 450);
  PushMouse(SDL_MOUSEBUTTONDOWN, 400, 450, SDL_TOUCH_MOUSEID);
  PushMouse(SDL_MOUSEMOTION, 410, 460, SDL_TOUCH_MOUSEID);
  const std::vector<PlatformEvent> seen = Pump(input);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].touch);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(WindowedInput, FingersGetSmallNumbersInTheOrderTheyWentDown) {
  Input input;
  PushFinger(SDL_FINGERDOWN, 123456789, 300, 300);
  PushFinger(SDL_FINGERDOWN, 42, 500, 500);
  PushFinger(SDL_FINGERUP, 123456789, 300, 300);
  PushFinger(SDL_FINGERDOWN, 7, 350, 350);  // takes the freed number
  const std::vector<PlatformEvent> seen = Pump(input);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].id, 0);
  EXPECT_EQ(seen[1].id, 1);
  EXPECT_EQ(seen[2].id, 0);
  EXPECT_EQ(seen[2].kind, PlatformEvent::Kind::PointerUp);
  EXPECT_EQ(seen[3].id, 0);
  // A finger that never went down is not heard.
  PushFinger(SDL_FINGERMOTION, 99, 10, 10);
  EXPECT_TRUE(Pump(input).empty());
}

TEST_F(WindowedInput, EscapeAndTheCloseButtonQuit) {
  Input input;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&key);
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const std::vector<PlatformEvent> seen = Pump(input);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, PlatformEvent::Kind::Quit);
  EXPECT_EQ(seen[1].kind, PlatformEvent::Kind::Quit);
}

}  // namespace
}  // namespace engine
