#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite_palette.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Resources;
class SpritePalette;

// Sprites by resource name: a rectangle of an atlas page when the resources have an atlas that
// holds the name, else the PNG file of that name below a resource root ("Board/PlayTile" is
// Board/PlayTile.png). Pages and files are loaded into textures the first time a sprite on them
// is drawn and kept until the palette they are drawn with changes.
class TextureCache {
 public:
  struct Sprite {
    SDL_Texture* texture = nullptr;  // an atlas page's or the sprite's own
    int width = 0;                   // sprite pixels: 100 are one world unit
    int height = 0;
    // Where the sprite lies in the texture, in texture pixels (denser than sprite pixels when
    // the atlas is rasterized larger).
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
    int textureW = 0, textureH = 0;  // the whole texture's size in pixels
  };

  // Room left in the first atlas page's texture below its sprites, where the text labels are
  // drawn (TextCache), so that sprites and texts come from one texture and draw in few batches:
  // the page's full width from row `y` down. What was drawn there is gone once SpareGeneration
  // changes.
  struct Spare {
    SDL_Texture* texture = nullptr;  // nullptr: no atlas, or the page could not be made taller
    int y = 0, w = 0, h = 0;         // in texture pixels
    int textureW = 0, textureH = 0;
  };
  // Rows the first atlas page's texture has below its sprites, where the renderer draws through the
  // GPU (a software renderer copies quad by quad and gains nothing from it).
  static constexpr int kSpareRows = 1024;

  // Both are borrowed and must outlive the cache.
  TextureCache(SDL_Renderer* renderer, const Resources* resources);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // nullptr when there is no such sprite, it cannot be read or its PNG header is refused
  // (PngInfo's limits); each name is tried once, and one that fails is reported once on stderr.
  // The pointer stays valid until the next UsePalette that changes the palette.
  const Sprite* Get(std::string_view name);
  // Draws the atlas's sprites recoloured as `palette` says from now on (pages are loaded again
  // when its generation differs from the last one used). Borrowed for the call only.
  void UsePalette(const SpritePalette& palette);
  [[nodiscard]] std::size_t LoadedCount() const;
  // The first page's spare room, the page loaded if it was not yet.
  Spare SpareRoom();
  // Gives the first page `rows` spare rows (0: none) from its next load on: a test's software
  // renderer draws the texts from there as the GPU's does.
  void SetSpareRows(int rows) { _spareRows = rows; }
  // Changes whenever the first page is made anew or let go: what was drawn into its room is gone.
  [[nodiscard]] std::uint32_t SpareGeneration() const { return _spareGeneration; }

 private:
  // The PNG file `path` as a texture, its header checked first; nullptr (reported) when refused.
  SDL_Texture* LoadPng(const std::string& path);
  // The same as RGBA pixels; nullptr (reported) when refused.
  SDL_Surface* LoadPngSurface(const std::string& path);
  SDL_Texture* Page(int index);
  // The page's pixels (RGBA) in a texture `spare` rows taller, where the renderer takes that (else
  // `spare` is set to 0); nullptr when it cannot be made.
  SDL_Texture* PageTexture(SDL_Surface* surface, int& spare);
  // Page `index` was made with `spare` rows below its image of `imageHeight` rows: for the first
  // page, its room starts there, and what was drawn into the room before is gone.
  void PageMade(int index, int spare, int imageHeight);

  SDL_Renderer* _renderer;
  const Resources* _resources;
  // Looked up for every sprite drawn, every frame: hashed, by the name as the renderer holds it.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> _sprites;
  // The atlas pages by index, loaded when first needed; tried once each.
  std::vector<SDL_Texture*> _pages;
  std::vector<bool> _pageTried;
  // Where the first page's spare room starts (its sprites' height); 0 while it has none.
  int _spareY = 0;
  int _spareRows = 0;
  std::uint32_t _spareGeneration = 0;
  // The recolouring the pages were drawn with: the palette's generation and a copy of its list.
  std::uint32_t _paletteGeneration = 0;
  std::vector<SpriteRecolour> _recolours;
};

}  // namespace engine
