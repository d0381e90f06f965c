#pragma once

#include <cstddef>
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

 private:
  // The PNG file `path` as a texture, its header checked first; nullptr (reported) when refused.
  SDL_Texture* LoadPng(const std::string& path);
  // The same as RGBA pixels; nullptr (reported) when refused.
  SDL_Surface* LoadPngSurface(const std::string& path);
  SDL_Texture* Page(int index);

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
  // The recolouring the pages were drawn with: the palette's generation and a copy of its list.
  std::uint32_t _paletteGeneration = 0;
  std::vector<SpriteRecolour> _recolours;
};

}  // namespace engine
