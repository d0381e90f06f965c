#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;
class UIRect;
class UISystem;

// Texts rendered once into textures, white, to be tinted when drawn. One font file at every
// pixel size asked for. Labels not drawn for a few seconds are dropped, so texts that change
// (a count-down) do not pile up; the ones on screen are found again without allocating.
class TextCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
  };

  // The renderer is borrowed and must outlive the cache.
  TextCache(SDL_Renderer* renderer, std::string fontPath);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels (0: only at line
  // breaks). nullptr for an empty text or when the font cannot be opened (reported once). Valid
  // until the next EndFrame.
  const Label* Get(std::string_view text, int pixelSize, int wrapWidth);
  // Once a frame, after drawing.
  void EndFrame();
  // The size `text` takes at `pixelSize` wrapped at `wrapWidth`, as Get draws it, also while texts
  // are hidden. False for an empty text or without the font.
  bool Measure(std::string_view text, int pixelSize, int wrapWidth, int& width, int& height);
  // The font size in reference pixels `text` is drawn at in `box` at the scene's text size, with
  // `scale` output pixels to a reference pixel: its scaled size, or for a fitting text the largest
  // from there down to its own size at which it stays in the box (its own size when none does).
  int DrawnSize(const Text& text, const UIRect& box, const UISystem& ui, float scale);
  // While hidden, Get finds nothing and no text is drawn: a picture of what texts stand on.
  void SetHidden(bool hidden) { _hidden = hidden; }
  // Draws with another font file from now on; the texts drawn with the last one are dropped.
  void SetFontPath(std::string_view fontPath);

  [[nodiscard]] std::size_t LabelCount() const { return _labels.size(); }
  [[nodiscard]] bool FontMissing() const { return _fontMissing; }

  // Frames a label stays without being drawn.
  static constexpr std::uint64_t kKeepFrames = 300;

 private:
  struct Key {
    int size;
    int wrap;
    std::string text;
  };
  struct KeyView {
    int size;
    int wrap;
    std::string_view text;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.wrap != b.wrap) return a.wrap < b.wrap;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Entry {
    Label label;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize);
  const Label* Find(std::string_view text, int pixelSize, int wrapWidth);

  SDL_Renderer* _renderer;
  std::string _fontPath;
  std::map<int, TTF_Font*> _fonts;
  std::map<Key, Entry, KeyLess> _labels;
  std::uint64_t _frame = 0;
  bool _fontMissing = false;
  bool _hidden = false;
};

}  // namespace engine
