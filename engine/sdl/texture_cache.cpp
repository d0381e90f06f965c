#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/png_info.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"

namespace engine {

namespace {

// The header of the PNG `file`, checked before any decoder allocates what it declares, and the
// file put back at its start; nothing when refused (why in `error`).
std::optional<PngInfo> CheckedPngHeader(SDL_RWops* file, std::string& error) {
  std::array<std::byte, PngInfo::kHeaderBytes> head{};
  const std::size_t got = SDL_RWread(file, head.data(), 1, head.size());
  std::optional<PngInfo> info = PngInfo::Parse(std::span(head.data(), got), error);
  if (info && SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    error = "cannot seek";
    return std::nullopt;
  }
  return info;
}

// A static RGBA texture of w x h pixels and `spare` rows more, where the renderer takes that size;
// else (`spare` set to 0) of w x h.
SDL_Texture* TallTexture(SDL_Renderer* renderer, int w, int h, int& spare) {
  if (spare > 0) {
    SDL_RendererInfo info;
    const int most = SDL_GetRendererInfo(renderer, &info) == 0 ? info.max_texture_height : 0;
    if (most == 0 || h + spare <= most)
      if (SDL_Texture* t =
              SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h + spare))
        return t;
  }
  spare = 0;
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
}

#ifdef __EMSCRIPTEN__
// The size `path` declares in its header; nothing when refused.
std::optional<PngInfo> PngSize(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string error;
  std::optional<PngInfo> info = CheckedPngHeader(file, error);
  SDL_RWclose(file);
  return info;
}

// In the page an atlas page is decoded by the browser, off the main thread, while the game sets
// itself up (GameApp hands it the path, web/pre.js decodes): its pixels go straight from that image
// to the page's texture, as they are in the file (neither premultiplied nor colour-converted).
// nullptr when the browser has no such image for `path` (not decoded, failed, or already used), or
// a size other than the file declares; the caller then decodes the file itself. The texture has
// `spare` rows more below the image where the renderer takes that (else `spare` is set to 0).
SDL_Texture* PageFromBrowser(SDL_Renderer* renderer, const std::string& path, int declaredW, int declaredH,
                             int& spare) {
  const int w = EM_ASM_INT(
      {
        const image = Module.msAtlasImages && Module.msAtlasImages[UTF8ToString($0)];
        return image ? image.width : 0;
      },
      path.c_str());
  const int h = EM_ASM_INT(
      {
        const image = Module.msAtlasImages && Module.msAtlasImages[UTF8ToString($0)];
        return image ? image.height : 0;
      },
      path.c_str());
  if (w <= 0 || w != declaredW || h != declaredH) return nullptr;
  SDL_Texture* texture = TallTexture(renderer, w, h, spare);
  if (!texture) return nullptr;
  if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  const int ok = EM_ASM_INT(
      {
        const name = UTF8ToString($0);
        const image = Module.msAtlasImages[name];
        delete Module.msAtlasImages[name];
        try {
          GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
          GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
          GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, image);
          return GLctx.getError() ? 0 : 1;
        } catch (err) {
          console.warn('merge-suits: the decoded atlas page could not be drawn from:', err);
          return 0;
        } finally {
          image.close();
        }
      },
      path.c_str());
  SDL_GL_UnbindTexture(texture);
  if (!ok) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}
#endif

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const Resources* resources)
    : _renderer(renderer), _resources(resources) {
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _spareRows = software ? 0 : kSpareRows;
}

TextureCache::~TextureCache() {
  for (auto& [name, sprite] : _sprites) {
    const bool page = std::find(_pages.begin(), _pages.end(), sprite.texture) != _pages.end();
    if (sprite.texture && !page) SDL_DestroyTexture(sprite.texture);
  }
  for (SDL_Texture* page : _pages)
    if (page) SDL_DestroyTexture(page);
}

SDL_Surface* TextureCache::LoadPngSurface(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    std::cerr << "merge-suits: cannot read " << path << " (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  // Only the PNG decoder reads what was checked.
  std::string error;
  if (!CheckedPngHeader(file, error)) {
    SDL_RWclose(file);
    std::cerr << "merge-suits: sprite " << path << " refused: " << error << "; drawing a placeholder\n";
    return nullptr;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, "PNG");
  // A decoder that gives RGBA already (an atlas page is millions of pixels) is not copied again.
  if (loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) std::cerr << "merge-suits: cannot read " << path << " (" << IMG_GetError() << ")\n";
  return rgba;
}

SDL_Texture* TextureCache::LoadPng(const std::string& path) {
  SDL_Surface* surface = LoadPngSurface(path);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    std::cerr << "merge-suits: cannot read " << path << " (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void TextureCache::UsePalette(const SpritePalette& palette) {
  if (palette.Generation() == _paletteGeneration) return;
  _paletteGeneration = palette.Generation();
  _recolours = palette.Recolours();
  // The pages are drawn again; the sprites on them find their page anew.
  for (auto it = _sprites.begin(); it != _sprites.end();) {
    const bool page = std::find(_pages.begin(), _pages.end(), it->second.texture) != _pages.end();
    it = page ? _sprites.erase(it) : std::next(it);
  }
  for (SDL_Texture*& page : _pages)
    if (page) {
      SDL_DestroyTexture(page);
      page = nullptr;
    }
  std::fill(_pageTried.begin(), _pageTried.end(), false);
  _spareY = 0;
  ++_spareGeneration;
}

SDL_Texture* TextureCache::Page(int index) {
  const auto i = static_cast<std::size_t>(index);
  if (i >= _pages.size()) {
    _pages.resize(i + 1, nullptr);
    _pageTried.resize(i + 1, false);
  }
  if (_pageTried[i]) return _pages[i];
  _pageTried[i] = true;
  const std::string& name = _resources->Atlas()->Pages()[i];
  const auto path = _resources->Find(name, "png");
  if (!path) {
    std::cerr << "merge-suits: no atlas page \"" << name << "\"; drawing placeholders\n";
    return nullptr;
  }
  const SpriteAtlas& atlas = *_resources->Atlas();
#ifdef __EMSCRIPTEN__
  // The browser's decoded image holds the file's pixels: only a page the palette recolours needs
  // them in memory.
  const bool recoloured = std::any_of(_recolours.begin(), _recolours.end(), [&](const SpriteRecolour& r) {
    const SpriteAtlas::Entry* entry = atlas.Find(r.sprite);
    return entry && entry->page == index;
  });
  if (!recoloured) {
    if (const auto png = PngSize(path->string())) {
      int spare = index == 0 ? _spareRows : 0;
      if (SDL_Texture* decoded = PageFromBrowser(_renderer, path->string(), static_cast<int>(png->width),
                                                 static_cast<int>(png->height), spare)) {
        _pages[i] = decoded;
        SDL_SetTextureBlendMode(_pages[i], SDL_BLENDMODE_BLEND);
        PageMade(index, spare, static_cast<int>(png->height));
        return _pages[i];
      }
    }
  }
#endif
  SDL_Surface* surface = LoadPngSurface(path->string());
  if (!surface) return nullptr;
  // Sprites drawn alike share one rectangle of the page: each rectangle is recoloured once.
  std::vector<const SpriteAtlas::Entry*> done;
  for (const SpriteRecolour& r : _recolours) {
    const SpriteAtlas::Entry* entry = atlas.Find(r.sprite);
    if (!entry || entry->page != index || entry->width <= 0.0f) continue;
    if (entry->x + entry->w > surface->w || entry->y + entry->h > surface->h) continue;
    const auto same = [entry](const SpriteAtlas::Entry* e) {
      return e->x == entry->x && e->y == entry->y && e->w == entry->w && e->h == entry->h;
    };
    if (std::find_if(done.begin(), done.end(), same) != done.end()) continue;
    done.push_back(entry);
    const std::span pixels(static_cast<std::uint8_t*>(surface->pixels),
                           static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    SpritePalette::Apply(r, pixels, surface->pitch, entry->x, entry->y, entry->w, entry->h,
                         static_cast<float>(entry->w) / entry->width);
  }
  int spare = index == 0 ? _spareRows : 0;
  _pages[i] = spare > 0 ? PageTexture(surface, spare) : SDL_CreateTextureFromSurface(_renderer, surface);
  PageMade(index, _pages[i] ? spare : 0, surface->h);
  SDL_FreeSurface(surface);
  if (!_pages[i]) {
    std::cerr << "merge-suits: cannot draw the atlas page \"" << name << "\" (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  SDL_SetTextureBlendMode(_pages[i], SDL_BLENDMODE_BLEND);
  return _pages[i];
}

void TextureCache::PageMade(int index, int spare, int imageHeight) {
  if (index != 0) return;
  _spareY = spare > 0 ? imageHeight : 0;
  ++_spareGeneration;
}

SDL_Texture* TextureCache::PageTexture(SDL_Surface* surface, int& spare) {
  SDL_Texture* texture = TallTexture(_renderer, surface->w, surface->h, spare);
  const SDL_Rect image{0, 0, surface->w, surface->h};
  if (texture && SDL_UpdateTexture(texture, &image, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  return texture;
}

TextureCache::Spare TextureCache::SpareRoom() {
  if (!_resources || !_resources->Atlas() || _resources->Atlas()->Pages().empty()) return {};
  SDL_Texture* page = Page(0);
  if (!page || _spareY <= 0) return {};
  Spare room;
  room.texture = page;
  SDL_QueryTexture(page, nullptr, nullptr, &room.textureW, &room.textureH);
  room.y = _spareY;
  room.w = room.textureW;
  room.h = room.textureH - _spareY;
  return room;
}

const TextureCache::Sprite* TextureCache::Get(std::string_view name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second.texture ? &it->second : nullptr;
  Sprite& sprite = _sprites[std::string(name)];
  if (const SpriteAtlas::Entry* entry = _resources ? _resources->AtlasSprite(name) : nullptr) {
    sprite.texture = Page(entry->page);
    sprite.width = static_cast<int>(std::lround(entry->width));
    sprite.height = static_cast<int>(std::lround(entry->height));
    sprite.sourceX = entry->x;
    sprite.sourceY = entry->y;
    sprite.sourceW = entry->w;
    sprite.sourceH = entry->h;
    if (sprite.texture)
      SDL_QueryTexture(sprite.texture, nullptr, nullptr, &sprite.textureW, &sprite.textureH);
    return sprite.texture ? &sprite : nullptr;
  }
  const auto path = _resources ? _resources->Find(name, "png") : std::nullopt;
  if (!path) {
    std::cerr << "merge-suits: no sprite \"" << name << "\"; drawing a placeholder\n";
    return nullptr;
  }
  sprite.texture = LoadPng(path->string());
  if (!sprite.texture) return nullptr;
  SDL_QueryTexture(sprite.texture, nullptr, nullptr, &sprite.width, &sprite.height);
  sprite.sourceW = sprite.width;
  sprite.sourceH = sprite.height;
  sprite.textureW = sprite.width;
  sprite.textureH = sprite.height;
  return &sprite;
}

std::size_t TextureCache::LoadedCount() const {
  std::size_t n = 0;
  for (const auto& [name, sprite] : _sprites)
    if (sprite.texture) ++n;
  return n;
}

}  // namespace engine
