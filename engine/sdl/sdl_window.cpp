/*
 * Opens the window with its renderer and libraries, measures it for the letterbox, and saves or
 * shows what was drawn. Open fills a half-built SdlWindow step by step; on a failure it returns
 * nullptr, and the destructor undoes just the steps that were recorded. SavePng reads the pixels
 * back from the renderer, encodes them into memory through a small SDL stream, and only then
 * passes the finished bytes to WritePictureFile.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "engine/storage/picture_file.h"

namespace engine {

namespace {

bool IsInvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// Callers may pass a null `why` when they don't want the reason.
void Fail(std::string* why, std::string message) {
  if (why) *why = std::move(message);
}

// An SDL stream writing into a string: the picture is made in memory, then written as a file.
struct MemorySink {
  std::string bytes;
  // The next write starts here; a seek may put it before or past the end of `bytes`.
  std::size_t at = 0;
};

// The pointer leads to a local of EncodePng, so the stream must not be used after that function
// returns.
MemorySink& SinkOf(SDL_RWops* rw) {
  return *static_cast<MemorySink*>(rw->hidden.unknown.data1);
}

Sint64 SinkSize(SDL_RWops* rw) {
  return static_cast<Sint64>(SinkOf(rw).bytes.size());
}

// A target before the start returns -1 and leaves the position alone. With 100 bytes written, -10
// from the end gives 90. A target past the end is accepted, and the next write fills the gap with
// zeros.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemorySink& sink = SinkOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.at)
                                              : static_cast<Sint64>(sink.bytes.size());
  if (base + offset < 0) return -1;
  sink.at = static_cast<std::size_t>(base + offset);
  return base + offset;
}

// The stream is for writing only; zero items tells SDL that nothing can be read.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemorySink& sink = SinkOf(rw);
  const std::size_t n = size * count;
  // Grows only when the write runs past the end, so writing after a seek back replaces bytes in
  // place. With 10 bytes and the position at 8, writing 4 makes the string 12 long and replaces
  // the last 2.
  if (sink.bytes.size() < sink.at + n) sink.bytes.resize(sink.at + n);
  std::memcpy(sink.bytes.data() + sink.at, data, n);
  sink.at += n;
  return count;
}

// Nothing to release: EncodePng owns the string and frees the SDL_RWops itself.
int SinkClose(SDL_RWops*) {
  return 0;
}

// `shot` encoded as a PNG into `png`; false with SDL_image's reason in `why`.
bool EncodePng(SDL_Surface* shot, std::string& png, std::string* why) {
  MemorySink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    Fail(why, std::string("no memory for the screenshot (") + SDL_GetError() + ")");
    return false;
  }
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  // The 0 tells SDL_image not to close the stream, which leaves the one SDL_FreeRW below to free
  // it.
  const bool ok = IMG_SavePNG_RW(shot, rw, 0) == 0;
  SDL_FreeRW(rw);
  if (!ok) {
    Fail(why, std::string("the screenshot could not be encoded (") + IMG_GetError() + ")");
    return false;
  }
  // `png` is touched only on success, so a failed encoding leaves the caller's string as it was.
  png = std::move(sink.bytes);
  return true;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string* why) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // Touches stay touches and the mouse stays the mouse; SDL's synthetic copies are ignored.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fail(why, std::string("no display could be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  // Set only after the start succeeded, so the destructor's quit always matches an init. `_image`
  // and `_fonts` follow the same rule.
  w->_video = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  w->_videoDriver = driver ? driver : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not set, here and for SDL_RENDER_DRIVER below.
  if (IsInvisibleDriver(driver) && !(asked && *asked)) {
    Fail(why, "no display could be opened (SDL found only its " + w->_videoDriver + " driver)");
    return nullptr;
  }

  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->_window = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->_window) {
    Fail(why, std::string("the window could not be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->_window, 90, 160);
  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Without a screen the software renderer draws the same pixels on every machine, unless
  // SDL_RENDER_DRIVER asks for another.
  const char* renderDriver = std::getenv("SDL_RENDER_DRIVER");
  if (IsInvisibleDriver(driver) && !(renderDriver && *renderDriver)) {
    // The window's own memory, not a GL texture that would copy every frame again, and
    // nearest-pixel scaling, several times cheaper than smooth scaling done by the processor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Each attempt runs only if those before it left no renderer: accelerated, then whatever SDL
  // offers with the same vsync wish, then software without vsync.
  if (!w->_renderer) w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!w->_renderer) w->_renderer = SDL_CreateRenderer(w->_window, -1, vsync);
  if (!w->_renderer) w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->_renderer) {
    Fail(why, std::string("no renderer for the window (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->_renderer, &info) == 0 && info.name) w->_rendererName = info.name;
  // Applies to fills and lines drawn with the renderer's colour; textures carry a blend mode of
  // their own.
  SDL_SetRenderDrawBlendMode(w->_renderer, SDL_BLENDMODE_BLEND);

  // IMG_Init returns the formats that are ready, not an error code, so the PNG bit has to be
  // tested.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    Fail(why, std::string("PNG support is missing (") + IMG_GetError() + ")");
    return nullptr;
  }
  w->_image = true;
  if (TTF_Init() != 0) {
    Fail(why, std::string("the font library did not start (") + TTF_GetError() + ")");
    return nullptr;
  }
  w->_fonts = true;
  return w;
}

// Takes things down in the reverse order of Open: the renderer before the window it draws into,
// and SDL's video last. The checks let it also clean up after an Open that stopped halfway.
SdlWindow::~SdlWindow() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_fonts) TTF_Quit();
  if (_image) IMG_Quit();
  if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in points and output size in pixels, and they differ on dense screens: a 540x960
// window at double density has a 1080x1920 output. If the output can't be asked, one point is
// taken as one pixel. Both are read on each call, so a resize shows in the next Layout.
Letterbox SdlWindow::Layout(int referenceWidth, int referenceHeight) const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  return Letterbox::Fit(ww, wh, ow, oh, referenceWidth, referenceHeight);
}

void SdlWindow::SetSize(int width, int height) {
  SDL_SetWindowSize(_window, width, height);
}

// Call it after drawing and before Present, since the back buffer's contents are not dependable
// once shown.
bool SdlWindow::SavePng(const std::string& path, std::string* why) const {
  int ow = 0;
  int oh = 0;
  if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
    Fail(why, std::string("the window has no picture to save (") + SDL_GetError() + ")");
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    Fail(why, std::string("no memory for the screenshot (") + SDL_GetError() + ")");
    return false;
  }
  // SDL may pad the surface's rows, so the pitch is passed along instead of being worked out from
  // the width.
  bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    Fail(why, std::string("the window's pixels could not be read (") + SDL_GetError() + ")");
  }
  std::string png;
  // Skipped when the read failed, so `why` keeps the first reason. The surface is freed below
  // either way.
  ok = ok && EncodePng(shot, png, why);
  SDL_FreeSurface(shot);
  std::string error;
  if (ok && !WritePictureFile(path, png, error)) {
    Fail(why, std::move(error));
    ok = false;
  }
  return ok;
}

void SdlWindow::Present() {
  SDL_RenderPresent(_renderer);
}

}  // namespace engine

namespace engine {

// SDL returns the whole list as one block, so the strings are copied out before the single
// SDL_free. Language "ko" with country "KR" gives "ko_KR"; without a country it stays "ko".
std::string SdlWindow::PreferredLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string out;
  if (locales[0].language) {
    out = locales[0].language;
    if (locales[0].country) out += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return out;
}

}  // namespace engine
