#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/vec3.h"
#include "engine/sdl/letterbox.h"

struct SDL_Renderer;

namespace engine {

class LocalAdService;
class TextCache;

// The words the advertising overlay shows, in the player's language (the game's strings table gives them);
// the seconds left go between rewardBefore and rewardAfter. Views into texts that outlive the call.
struct AdOverlayWords {
  std::string_view banner = "Advertisement";
  std::string_view videoTitle = "Rewarded video";
  std::string_view rewardBefore = "Reward in ";
  std::string_view rewardAfter = " s";
  std::string_view close = "X";
};
// What the local stand-in of the advertising service shows: the banner strip across the top of
// the screen once the banner has loaded, and a playing rewarded video as a full-screen overlay
// with its remaining seconds and a close control. Rectangles are in reference screen pixels.
class AdOverlay {
 public:
  struct Rect {
    float x, y, width, height;  // centre and size, origin bottom-left
    [[nodiscard]] bool Contains(Vec3 p) const;
  };
  // One thing the overlay draws: a filled rectangle, and a text centred on it when `text` is set.
  struct Item {
    const char* name = "";
    Rect rect{};
    std::array<std::uint8_t, 4> fill{};  // alpha 0: no fill
    char text[32] = {};
    float fontSize = 0.0f;
    std::array<std::uint8_t, 3> ink{};
    bool control = false;
    int parent = -1;  // the item it is drawn on, by index, or -1
  };
  struct Items {
    std::array<Item, 8> items;
    std::size_t count = 0;
  };
  using Words = AdOverlayWords;
  // Above the status line of the layout, which ends 150 pixels below the top.
  static constexpr float kBannerHeight = 140.0f;

  // Both are borrowed and must outlive the overlay.
  AdOverlay(SDL_Renderer* renderer, TextCache& texts);

  void Draw(const LocalAdService& ads, const Letterbox& box, const Words& words = {});

  // What the overlay shows now on a reference screen of this size, in drawing order.
  [[nodiscard]] static Items Layout(const LocalAdService& ads, int screenWidth, int screenHeight,
                                    const Words& words = {});
  // The close control of a video on a screen of this size.
  [[nodiscard]] static Rect CloseControl(int screenWidth, int screenHeight);
  [[nodiscard]] static Rect Banner(int screenWidth, int screenHeight);

 private:
  void Fill(const Rect& r, const Letterbox& box, std::array<unsigned char, 4> rgba);
  void Label(const char* text, std::size_t length, const Rect& r, const Letterbox& box, float fontSize,
             std::array<unsigned char, 3> rgb);

  SDL_Renderer* _renderer;
  TextCache& _texts;
};

}  // namespace engine
