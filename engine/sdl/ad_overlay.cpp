#include "engine/sdl/ad_overlay.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/ads/local_ad_service.h"
#include "engine/sdl/text_cache.h"

namespace engine {

bool AdOverlay::Rect::Contains(Vec3 p) const {
  return std::fabs(p.x - x) <= 0.5f * width && std::fabs(p.y - y) <= 0.5f * height;
}

AdOverlay::AdOverlay(SDL_Renderer* renderer, TextCache& texts) : _renderer(renderer), _texts(texts) {
}

AdOverlay::Rect AdOverlay::Banner(int screenWidth, int screenHeight) {
  const auto w = static_cast<float>(screenWidth);
  return {0.5f * w, static_cast<float>(screenHeight) - 0.5f * kBannerHeight, w, kBannerHeight};
}

AdOverlay::Rect AdOverlay::CloseControl(int screenWidth, int screenHeight) {
  constexpr float kSize = 120.0f;
  constexpr float kMargin = 30.0f;
  return {static_cast<float>(screenWidth) - kMargin - 0.5f * kSize,
          static_cast<float>(screenHeight) - kMargin - 0.5f * kSize, kSize, kSize};
}

void AdOverlay::Fill(const Rect& r, const Letterbox& box, std::array<unsigned char, 4> rgba) {
  const float w = r.width * box.Scale();
  const float h = r.height * box.Scale();
  const SDL_FRect dst{box.OutputX(r.x) - 0.5f * w, box.OutputY(r.y) - 0.5f * h, w, h};
  SDL_SetRenderDrawBlendMode(_renderer, rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, rgba[0], rgba[1], rgba[2], rgba[3]);
  SDL_RenderFillRectF(_renderer, &dst);
}

void AdOverlay::Label(const char* text, std::size_t length, const Rect& r, const Letterbox& box,
                      float fontSize, std::array<unsigned char, 3> rgb) {
  const int pixels = static_cast<int>(std::lround(fontSize * box.Scale()));
  const float w = r.width * box.Scale();
  const TextCache::Label* label = _texts.Get(std::string_view(text, length), pixels, static_cast<int>(w));
  if (!label) return;
  SDL_SetTextureColorMod(label->texture, rgb[0], rgb[1], rgb[2]);
  SDL_SetTextureAlphaMod(label->texture, 255);
  const auto lw = static_cast<float>(label->width);
  const auto lh = static_cast<float>(label->height);
  const SDL_FRect dst{box.OutputX(r.x) - 0.5f * lw, box.OutputY(r.y) - 0.5f * lh, lw, lh};
  SDL_RenderCopyF(_renderer, label->texture, nullptr, &dst);
}

void AdOverlay::Draw(const LocalAdService& ads, const Letterbox& box) {
  const int sw = box.ReferenceWidth();
  const int sh = box.ReferenceHeight();
  if (ads.BannerShown()) {
    const Rect banner = Banner(sw, sh);
    Fill(banner, box, {236, 236, 228, 255});
    Fill({banner.x, banner.y - 0.5f * banner.height + 3.0f, banner.width, 6.0f}, box, {180, 180, 170, 255});
    constexpr const char* kText = "Advertisement";
    Label(kText, std::strlen(kText), banner, box, 44.0f, {70, 70, 80});
  }
  if (!ads.IsShowing()) return;

  const Rect screen{0.5f * static_cast<float>(sw), 0.5f * static_cast<float>(sh), static_cast<float>(sw),
                    static_cast<float>(sh)};
  Fill(screen, box, {8, 8, 12, 255});
  const float mx = screen.x;
  Fill({mx, screen.y, 0.8f * screen.width, 0.3f * screen.width}, box, {40, 46, 70, 255});
  constexpr const char* kTitle = "Rewarded video";
  Label(kTitle, std::strlen(kTitle), {mx, screen.y + 0.06f * screen.height, screen.width, 120.0f}, box, 64.0f,
        {240, 240, 240});

  // "Reward in N s", written without allocating.
  char buffer[32] = "Reward in ";
  const std::size_t prefix = std::strlen(buffer);
  const int seconds = static_cast<int>(std::ceil(ads.ShowSecondsLeft()));
  auto [end, ec] = std::to_chars(buffer + prefix, buffer + sizeof(buffer) - 3, seconds);
  if (ec == std::errc()) {
    *end++ = ' ';
    *end++ = 's';
    Label(buffer, static_cast<std::size_t>(end - buffer),
          {mx, screen.y - 0.03f * screen.height, screen.width, 120.0f}, box, 56.0f, {255, 214, 90});
  }

  const Rect close = CloseControl(sw, sh);
  Fill(close, box, {70, 70, 78, 255});
  Label("X", 1, close, box, 72.0f, {255, 255, 255});
}

}  // namespace engine
