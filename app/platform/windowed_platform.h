#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/fwd.h"
#include "engine/resources/fwd.h"
#include "engine/scene/fwd.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/sdl/fwd.h"
#include "engine/sdl/letterbox.h"
#include "engine/ui/fwd.h"

namespace app {

class ScriptRecorder;

// The windowed game's platform: the SDL window with its drawing and its events, fed to one
// scene and the local advertising stand-in.
class WindowedPlatform {
 public:
  // The font texts are drawn with when the build's own (Fonts/Latin.ttf, Fonts/Hangul.ttf, cut
  // from these by tools/fonts/subset_fonts.py) are not found.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kHangulFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

  // nullptr when no window can be opened (`why` says why). `resources` is borrowed and must
  // outlive the platform. `vsync` paces presents to the display. A window size of 0 x 0 is the
  // default one.
  static std::unique_ptr<WindowedPlatform> Open(const engine::Resources& resources, bool vsync,
                                                std::string* why, int width = 0, int height = 0);
  ~WindowedPlatform();

  // Reads the window's events. Pointers reach the scene's input only when `takePointers` (a
  // script drives the input itself otherwise); while a video plays it covers the game and only
  // its close control can be pressed. Returns false once the player has asked to quit.
  // Pointers taken are handed to `recorder` too when there is one.
  bool PumpEvents(engine::Scene& scene, engine::LocalAdService& ads, bool takePointers,
                  ScriptRecorder* recorder = nullptr);
  // Where a pointer goes: to the scene's input, or while a video plays only to its close control.
  // The driver's `input` commands replay recorded pointers through here as well.
  static void Route(engine::Scene& scene, engine::LocalAdService& ads, const engine::PlatformEvent& e);
  // Told when the window loses or regains the player's attention (focus, minimising, a hidden page).
  std::function<void(bool focused)> onFocus;
  // Draws the scene and the advertising overlay into the back buffer; without `texts`, what the
  // texts stand on.
  void Draw(engine::Scene& scene, const engine::LocalAdService& ads, bool texts = true);
  // The calls the last Draw handed the renderer (SceneDrawer::DrawCalls).
  [[nodiscard]] int DrawCalls() const;
  // The size of a text drawn at `fontSize` reference pixels in a box `wrapWidth` wide, at the
  // reference size, with the font the window draws with.
  bool MeasureText(const std::string& text, int fontSize, int wrapWidth, int& width, int& height);
  // The font size `text` is drawn at in `box` (see TextCache::DrawnSize), at the reference size.
  int DrawnFontSize(const engine::Text& text, const engine::UIRect& box, const engine::UISystem& ui);
  void Present();
  // The system's first preferred locale ("ko-KR", "en_US"; in the browser navigator.language);
  // empty when it says none.
  [[nodiscard]] static std::string PreferredLocale();
  // The advertising overlay's words in the current language, from the strings table.
  [[nodiscard]] static engine::AdOverlay::Words AdWords();
  // Writes what the last Draw drew as a PNG file: a new file or over an earlier PNG, never through
  // a link.
  bool SaveScreenshot(const std::string& path, std::string* why) const;

  [[nodiscard]] engine::SdlWindow& Window() { return *_window; }
  [[nodiscard]] engine::Letterbox Layout(engine::Scene& scene) const;

 private:
  WindowedPlatform() = default;

  std::unique_ptr<engine::SdlWindow> _window;
  std::unique_ptr<engine::TextureCache> _textures;
  std::unique_ptr<engine::TextCache> _texts;
  // The font of each language (game::Language's order): the texts are drawn with the current one.
  std::string _fontPaths[2];
  void UseLanguageFont();
  std::unique_ptr<engine::SceneDrawer> _drawer;
  std::unique_ptr<engine::AdOverlay> _overlay;
  std::unique_ptr<engine::SdlEventPump> _events;
  bool _quit = false;
};

}  // namespace app
