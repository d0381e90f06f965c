#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;
class TextureCache;
class UIRect;
class UISystem;

// Texts rendered once into textures, white, to be tinted when drawn. One font file at every
// pixel size asked for. Labels not drawn for a few seconds are dropped, so texts that change
// (a count-down) do not pile up; the ones on screen are found again without allocating.
// Given a texture cache, labels are drawn into the spare room of its first atlas page, so that a
// screen of sprites and texts draws from one texture in few batches; those that do not fit there
// get textures of their own.
class TextCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
    // Where the label lies in the texture, and the texture's size.
    int x = 0, y = 0;
    int textureW = 0, textureH = 0;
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
  // Draws labels into `textures`' spare room from now on (borrowed; it must outlive this cache).
  void ShareRoomOf(TextureCache* textures) { _shared = textures; }

  [[nodiscard]] std::size_t SharedLabelCount() const;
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
    bool shared = false;  // in the texture cache's room, not a texture of its own
  };
  // A row of the spare room, filled from the left with labels of about its height.
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  TTF_Font* Font(int pixelSize);
  const Label* Find(std::string_view text, int pixelSize, int wrapWidth);
  // Puts `surface` into the spare room; false when there is none or it is full.
  bool PlaceShared(SDL_Surface* surface, Label& label);
  // Forgets the labels in the spare room and starts filling it again.
  void DropShared();
  // DropShared when the texture cache has made its first page anew since the labels were placed.
  void FollowSharedPage();

  SDL_Renderer* _renderer;
  std::string _fontPath;
  std::vector<unsigned char> _fontBytes;  // the font file, for every size's face
  // A font file past this is refused (the shipped ones are a few megabytes).
  static constexpr long long kMaxFontBytes = 64LL * 1024 * 1024;
  std::map<int, TTF_Font*> _fonts;
  std::map<Key, Entry, KeyLess> _labels;
  std::uint64_t _frame = 0;
  TextureCache* _shared = nullptr;
  std::uint32_t _sharedGeneration = 0;
  std::vector<Shelf> _shelves;
  int _shelfTop = 0;         // the rows of the room the shelves take
  bool _sharedFull = false;  // a label found no place since the room was last emptied
  bool _fontMissing = false;
  bool _hidden = false;
};

}  // namespace engine
