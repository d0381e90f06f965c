/*
 * Puts one scene into an SDL window. Open builds the window first, then the texture and text
 * caches, the scene drawer and the overlay on its renderer. The caller pumps events, which go to
 * the scene's input or, during a video, to the overlay's close control; then it draws and
 * presents. Events and drawing both take their letterbox from Layout, so a press lands on what is
 * seen there. The font follows the current language and is chosen again before text is drawn or
 * measured.
 */
#include "app/platform/windowed_platform.h"

#include <filesystem>
#include <optional>

#include "app/driver/script_recorder.h"
#include "engine/ads/local_ad_service.h"
#include "engine/input/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/sdl/scene_drawer.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"
#include "game/text/language.h"
#include "game/text/strings.h"

namespace app {

// The window is the one step that can fail here: on failure nothing else has been built, and `why`
// is left to the window to fill.
std::unique_ptr<WindowedPlatform> WindowedPlatform::Open(const engine::Resources& resources, bool vsync,
                                                         std::string* why, int width, int height) {
  engine::SdlWindow::Settings settings;
  settings.vsync = vsync;
  // Both sides must be positive to count: 400 x 0 leaves the settings' own size in both
  // directions.
  if (width > 0 && height > 0) {
    settings.width = width;
    settings.height = height;
  }
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(settings, why);
  if (!window) return nullptr;
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<WindowedPlatform> p(new WindowedPlatform());
  p->_window = std::move(window);
  // From here the order follows the dependencies: the text cache is given the texture cache, and
  // the drawer takes references to both.
  p->_textures = std::make_unique<engine::TextureCache>(p->_window->Renderer(), &resources);
  const auto font = [&resources](const char* name, const char* fallback) {
    const std::optional<std::filesystem::path> found = resources.Find(name, "ttf");
    return found ? found->string() : std::string(fallback);
  };
  // The slot is the language's enum value, the same index UseLanguageFont reads; a further
  // language needs a larger _fontPaths.
  p->_fontPaths[static_cast<int>(game::Language::English)] = font("Fonts/Latin", kFontPath);
  p->_fontPaths[static_cast<int>(game::Language::Korean)] = font("Fonts/Hangul", kHangulFontPath);
  // Slot 0 is only the starting font. UseLanguageFont replaces it before the first draw or
  // measurement.
  p->_texts = std::make_unique<engine::TextCache>(p->_window->Renderer(), p->_fontPaths[0]);
  p->_texts->ShareRoomOf(p->_textures.get());
  p->_drawer = std::make_unique<engine::SceneDrawer>(p->_window->Renderer(), *p->_textures, *p->_texts);
  p->_overlay = std::make_unique<engine::AdOverlay>(p->_window->Renderer(), *p->_texts);
  p->_events = std::make_unique<engine::SdlEventPump>();
  return p;
}

WindowedPlatform::~WindowedPlatform() {
  // Textures go before the renderer that made them.
  _overlay.reset();
  // The drawer and the overlay hold what was built before them, so they go before the caches.
  _drawer.reset();
  _texts.reset();
  _textures.reset();
  _window.reset();
}

// Worked out on each call and not stored, so a changed camera screen counts from the next pump or
// draw.
engine::Letterbox WindowedPlatform::Layout(engine::Scene& scene) const {
  // The camera's screen is the reference screen the UI is laid out on.
  const engine::Camera& camera = scene.GetCamera();
  return _window->Layout(camera.ScreenWidth(), camera.ScreenHeight());
}

bool WindowedPlatform::PumpEvents(engine::Scene& scene, engine::LocalAdService& ads, bool takePointers,
                                  ScriptRecorder* recorder) {
  // One box serves the whole batch: every event of this pump is mapped with the same letterbox.
  const engine::Letterbox box = Layout(scene);
  engine::PlatformEvent e;
  while (_events->Next(box, e)) {
    if (e.kind == engine::PlatformEvent::Kind::Quit) {
      // The flag is not cleared again, so later pumps return false too. The loop still drains the
      // queue, and events behind the quit are handled.
      _quit = true;
      continue;
    }
    // Handled before the takePointers test, so focus changes are recorded and reported even while
    // a script drives the input.
    if (e.kind == engine::PlatformEvent::Kind::FocusLost ||
        e.kind == engine::PlatformEvent::Kind::FocusGained) {
      const bool focused = e.kind == engine::PlatformEvent::Kind::FocusGained;
      if (recorder) recorder->Focus(focused);
      if (onFocus) onFocus(focused);
      continue;
    }
    if (!takePointers) continue;
    // Recorded before routing, so a pointer that a playing video swallows is in the recording too;
    // a replay through Route makes the same choice again.
    if (recorder) recorder->Pointer(scene.GetCamera(), e);
    Route(scene, ads, e);
  }
  return !_quit;
}

void WindowedPlatform::Route(engine::Scene& scene, engine::LocalAdService& ads,
                             const engine::PlatformEvent& e) {
  if (ads.IsShowing()) {
    // The camera's screen is the reference screen the overlay is laid out on.
    const engine::Camera& camera = scene.GetCamera();
    // Any finger may press the close control, but of the pointers that are not touches only id 0.
    const bool primary = e.touch || e.id == 0;
    if (primary && e.kind == engine::PlatformEvent::Kind::PointerDown &&
        engine::AdOverlay::CloseControl(camera.ScreenWidth(), camera.ScreenHeight()).Contains(e.screen)) {
      ads.CloseEarly();
    }
    // All other pointers end here while the video plays, including the release of a press that
    // began before it.
    return;
  }
  engine::SdlEventPump::Inject(scene.GetInput(), e);
}

int WindowedPlatform::DrawCalls() const {
  return _drawer->DrawCalls();
}

void WindowedPlatform::Draw(engine::Scene& scene, const engine::LocalAdService& ads, bool texts) {
  const engine::Letterbox box = Layout(scene);
  // The language may have changed since the last draw, so the font is set before any text is
  // drawn.
  UseLanguageFont();
  _texts->SetHidden(!texts);
  _drawer->Draw(scene, box);
  // Drawn after the scene so that it lies on top, and still under the hidden flag, which covers
  // the overlay's texts as well.
  _overlay->Draw(ads, box, AdWords());
  // Hiding lasts for this draw only; the shared text cache is left showing texts.
  _texts->SetHidden(false);
}

bool WindowedPlatform::MeasureText(const std::string& text, int fontSize, int wrapWidth, int& width,
                                   int& height) {
  UseLanguageFont();
  return _texts->Measure(text, fontSize, wrapWidth, width, height);
}

int WindowedPlatform::DrawnFontSize(const engine::Text& text, const engine::UIRect& box,
                                    const engine::UISystem& ui) {
  return _texts->DrawnSize(text, box, ui, 1.0f);
}

void WindowedPlatform::UseLanguageFont() {
  _texts->SetFontPath(_fontPaths[static_cast<int>(game::Strings::CurrentLanguage())]);
}

engine::AdOverlay::Words WindowedPlatform::AdWords() {
  engine::AdOverlay::Words w;
  w.banner = game::Strings::Get("ad.banner");
  w.videoTitle = game::Strings::Get("ad.video_title");
  w.close = game::Strings::Get("ad.close");
  // "Reward in {seconds} s": the seconds go where the table puts them.
  const std::string_view reward = game::Strings::Get("ad.reward_in");
  const std::size_t at = reward.find("{seconds}");
  // For "Reward in {seconds} s" the mark is found at 10, giving "Reward in " before it and " s"
  // after its 9 characters. Without the mark both parts stay as Words sets them.
  if (at != std::string_view::npos) {
    w.rewardBefore = reward.substr(0, at);
    w.rewardAfter = reward.substr(at + std::string_view("{seconds}").size());
  }
  return w;
}

std::string WindowedPlatform::PreferredLocale() {
  return engine::SdlWindow::PreferredLocale();
}

void WindowedPlatform::Present() {
  _window->Present();
}

bool WindowedPlatform::SaveScreenshot(const std::string& path, std::string* why) const {
  return _window->SavePng(path, why);
}

}  // namespace app
