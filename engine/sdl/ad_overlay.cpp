/*
 * Turns the state of the local ad service into a short list of boxes and captions, then paints
 * that list with SDL. Layout is static and needs no renderer; Draw takes its result in order and
 * passes each entry to Fill and Label. Positions stay in reference pixels with y up until those
 * two convert them through the letterbox. The order of the add calls is both the painting order
 * and the numbering that parent indices refer to.
 */
#include "engine/sdl/ad_overlay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/ads/local_ad_service.h"
#include "engine/sdl/text_cache.h"

namespace engine {

// The edges count as inside, and z is ignored.
bool AdOverlay::Rect::Contains(Vec3 p) const {
  return std::fabs(p.x - x) <= 0.5f * width && std::fabs(p.y - y) <= 0.5f * height;
}

AdOverlay::AdOverlay(SDL_Renderer* renderer, TextCache& texts) : _renderer(renderer), _texts(texts) {
}

AdOverlay::Rect AdOverlay::Banner(int screenWidth, int screenHeight) {
  const auto w = static_cast<float>(screenWidth);
  // On a 1080 x 1920 screen the centre is at y 1850, so the strip covers 1780 to 1920.
  return {0.5f * w, static_cast<float>(screenHeight) - 0.5f * kBannerHeight, w, kBannerHeight};
}

AdOverlay::Rect AdOverlay::CloseControl(int screenWidth, int screenHeight) {
  constexpr float kSize = 132.0f;  // a finger's width on a phone (44 CSS px)
  constexpr float kMargin = 30.0f;
  // Top right corner, since y points up: on 1080 x 1920 the centre is (984, 1824).
  return {static_cast<float>(screenWidth) - kMargin - 0.5f * kSize,
          static_cast<float>(screenHeight) - kMargin - 0.5f * kSize, kSize, kSize};
}

void AdOverlay::Fill(const Rect& r, const Letterbox& box, std::array<unsigned char, 4> rgba) {
  const float w = r.width * box.Scale();
  const float h = r.height * box.Scale();
  // OutputY has already turned y downwards, so subtracting half the height gives the top edge SDL
  // expects.
  const SDL_FRect dst{box.OutputX(r.x) - 0.5f * w, box.OutputY(r.y) - 0.5f * h, w, h};
  SDL_SetRenderDrawBlendMode(_renderer, rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, rgba[0], rgba[1], rgba[2], rgba[3]);
  SDL_RenderFillRectF(_renderer, &dst);
}

void AdOverlay::Label(const char* text, std::size_t length, const Rect& r, const Letterbox& box,
                      float fontSize, std::array<unsigned char, 3> rgb) {
  // The text is made at its final output size and copied unscaled: font size 44 at scale 0.5 asks
  // for 22 pixels.
  const int pixels = static_cast<int>(std::lround(fontSize * box.Scale()));
  const float w = r.width * box.Scale();
  const TextCache::Label* label = _texts.Get(std::string_view(text, length), pixels, static_cast<int>(w));
  if (!label) return;
  SDL_SetTextureColorMod(label->texture, rgb[0], rgb[1], rgb[2]);
  SDL_SetTextureAlphaMod(label->texture, 255);
  const auto lw = static_cast<float>(label->width);
  const auto lh = static_cast<float>(label->height);
  const SDL_FRect dst{box.OutputX(r.x) - 0.5f * lw, box.OutputY(r.y) - 0.5f * lh, lw, lh};
  const SDL_Rect src{label->x, label->y, label->width, label->height};
  SDL_RenderCopyF(_renderer, label->texture, &src, &dst);
  // The texture may be an atlas page the scene's sprites are drawn from too.
  SDL_SetTextureColorMod(label->texture, 255, 255, 255);
}

AdOverlay::Items AdOverlay::Layout(const LocalAdService& ads, int sw, int sh, const Words& words) {
  Items out;
  const auto add = [&out](const char* name, Rect r, std::array<std::uint8_t, 4> fill,
                          std::string_view text = {}, float fontSize = 0.0f,
                          std::array<std::uint8_t, 3> ink = {}) -> Item& {
    // There is no bounds check: the banner adds two items and the video five, which fits the eight
    // slots. Raise the array size when adding more.
    Item& item = out.items[out.count++];
    item = Item{};
    item.name = name;
    item.rect = r;
    item.fill = fill;
    // Cuts the text to 31 bytes; the zeroed array supplies the terminator.
    text.copy(item.text, std::min(text.size(), sizeof(item.text) - 1));
    item.fontSize = fontSize;
    item.ink = ink;
    return item;
  };
  if (ads.BannerShown()) {
    const Rect banner = Banner(sw, sh);
    add("Banner", banner, {236, 236, 228, 255}, words.banner, 44.0f, {70, 70, 80});
    const int strip = static_cast<int>(out.count) - 1;
    // With y up, the minus puts this 6 pixel line along the strip's lower edge.
    add("BannerEdge", {banner.x, banner.y - 0.5f * banner.height + 3.0f, banner.width, 6.0f},
        {180, 180, 170, 255})
        .parent = strip;
  }
  if (!ads.IsShowing()) return out;

  const Rect screen{0.5f * static_cast<float>(sw), 0.5f * static_cast<float>(sh), static_cast<float>(sw),
                    static_cast<float>(sh)};
  add("Video", screen, {8, 8, 12, 255});
  const float mx = screen.x;
  // 0 without a banner, 2 when the strip and its edge come first.
  const int video = static_cast<int>(out.count) - 1;
  add("VideoBox", {mx, screen.y, 0.8f * screen.width, 0.3f * screen.width}, {40, 46, 70, 255}).parent = video;
  const int videoBox = video + 1;
  add("VideoTitle", {mx, screen.y + 0.06f * screen.height, 0.8f * screen.width, 120.0f}, {0, 0, 0, 0},
      words.videoTitle, 64.0f, {240, 240, 240})
      .parent = videoBox;
  // "Reward in N s", written without allocating.
  Item& reward = add("VideoSeconds", {mx, screen.y - 0.03f * screen.height, 0.8f * screen.width, 120.0f},
                     {0, 0, 0, 0}, words.rewardBefore, 56.0f, {255, 214, 90});
  reward.parent = videoBox;
  const std::size_t prefix = std::strlen(reward.text);
  // Rounded up, so 0.2 seconds left still reads 1.
  const int seconds = static_cast<int>(std::ceil(ads.ShowSecondsLeft()));
  char* const last = reward.text + sizeof(reward.text) - 1;
  // to_chars writes no terminator, and stopping at last keeps the final byte free for one.
  auto [end, ec] = std::to_chars(reward.text + prefix, last, seconds);
  if (ec == std::errc()) {
    // The suffix is cut to the room left: after "Reward in " and "12", 19 bytes remain.
    const std::size_t n = std::min(words.rewardAfter.size(), static_cast<std::size_t>(last - end));
    words.rewardAfter.copy(end, n);
    end[n] = '\0';
  }
  // Added last so that it is painted over the video's other items.
  Item& close =
      add("VideoClose", CloseControl(sw, sh), {70, 70, 78, 255}, words.close, 72.0f, {255, 255, 255});
  close.control = true;
  close.parent = video;
  return out;
}

void AdOverlay::Draw(const LocalAdService& ads, const Letterbox& box, const Words& words) {
  const Items items = Layout(ads, box.ReferenceWidth(), box.ReferenceHeight(), words);
  for (std::size_t i = 0; i < items.count; ++i) {
    const Item& item = items.items[i];
    // Items with alpha 0 are captions only.
    if (item.fill[3] > 0) Fill(item.rect, box, item.fill);
    if (item.text[0] != '\0')
      Label(item.text, std::strlen(item.text), item.rect, box, item.fontSize, item.ink);
  }
}

}  // namespace engine
