#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <span>
#include <string>

#include "engine/resources/png_info.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, const Resources* resources)
    : _renderer(renderer), _resources(resources) {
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
  // The declared size is checked before the decoder allocates it; only the PNG decoder reads
  // what was checked.
  std::array<std::byte, PngInfo::kHeaderBytes> head{};
  const std::size_t got = SDL_RWread(file, head.data(), 1, head.size());
  std::string error;
  if (!PngInfo::Parse(std::span(head.data(), got), error) || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    std::cerr << "merge-suits: sprite " << path << " refused: " << (error.empty() ? "cannot seek" : error)
              << "; drawing a placeholder\n";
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
  SDL_Surface* surface = LoadPngSurface(path->string());
  if (!surface) return nullptr;
  const SpriteAtlas& atlas = *_resources->Atlas();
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
  _pages[i] = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!_pages[i]) {
    std::cerr << "merge-suits: cannot draw the atlas page \"" << name << "\" (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  SDL_SetTextureBlendMode(_pages[i], SDL_BLENDMODE_BLEND);
  return _pages[i];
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
