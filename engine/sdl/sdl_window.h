#pragma once

#include <memory>
#include <string>

#include "engine/sdl/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The game's one window and its renderer, with SDL's video, image and font libraries set up for
// as long as it lives. Drawing goes to the renderer's back buffer; Present shows it.
class SdlWindow {
 public:
  struct Settings {
    int width = 540;  // window points, portrait
    int height = 960;
    const char* title = "Merge Suits";
    bool vsync = true;
  };

  // nullptr when no window can be opened; `why` then says why. A display is needed: SDL's
  // invisible drivers (offscreen, dummy) are taken only when SDL_VIDEODRIVER names them, so a
  // machine without a display is told so instead of running a game nobody sees.
  static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string* why);
  // The first locale the system (or the browser) prefers, "ko" or "ko_KR" style; empty for none.
  [[nodiscard]] static std::string PreferredLocale();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  [[nodiscard]] SDL_Window* Window() const { return _window; }
  [[nodiscard]] SDL_Renderer* Renderer() const { return _renderer; }
  [[nodiscard]] const std::string& VideoDriver() const { return _videoDriver; }
  [[nodiscard]] const std::string& RendererName() const { return _rendererName; }

  // Where the reference screen lies in the window at its current size.
  [[nodiscard]] Letterbox Layout(int referenceWidth, int referenceHeight) const;
  void SetSize(int width, int height);

  // Writes the back buffer (what the next Present shows) as a PNG file: a new one, or over an
  // earlier PNG, never through a link (see WritePictureFile).
  bool SavePng(const std::string& path, std::string* why) const;
  void Present();

 private:
  SdlWindow() = default;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _videoDriver;
  std::string _rendererName;
  bool _video = false;
  bool _image = false;
  bool _fonts = false;
};

}  // namespace engine
