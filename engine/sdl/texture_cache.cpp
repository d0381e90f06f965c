#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstddef>
#include <iostream>
#include <span>
#include <string>

#include "engine/resources/png_info.h"
#include "engine/resources/resources.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, const Resources* resources)
    : _renderer(renderer), _resources(resources) {
}

TextureCache::~TextureCache() {
  for (auto& [name, sprite] : _sprites)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
}

const TextureCache::Sprite* TextureCache::Get(std::string_view name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second.texture ? &it->second : nullptr;
  Sprite& sprite = _sprites[std::string(name)];
  const auto path = _resources ? _resources->Find(name, "png") : std::nullopt;
  if (!path) {
    std::cerr << "merge-suits: no sprite \"" << name << "\"; drawing a placeholder\n";
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFile(path->string().c_str(), "rb");
  if (!file) {
    std::cerr << "merge-suits: cannot read " << path->string() << " (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  // The declared size is checked before the decoder allocates it; only the PNG decoder reads
  // what was checked.
  std::array<std::byte, PngInfo::kHeaderBytes> head{};
  const std::size_t got = SDL_RWread(file, head.data(), 1, head.size());
  std::string error;
  if (!PngInfo::Parse(std::span(head.data(), got), error) || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    std::cerr << "merge-suits: sprite " << path->string()
              << " refused: " << (error.empty() ? "cannot seek" : error) << "; drawing a placeholder\n";
    return nullptr;
  }
  sprite.texture = IMG_LoadTextureTyped_RW(_renderer, file, 1, "PNG");
  if (!sprite.texture) {
    std::cerr << "merge-suits: cannot read " << path->string() << " (" << IMG_GetError() << ")\n";
    return nullptr;
  }
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(sprite.texture, nullptr, nullptr, &sprite.width, &sprite.height);
  return &sprite;
}

std::size_t TextureCache::LoadedCount() const {
  std::size_t n = 0;
  for (const auto& [name, sprite] : _sprites)
    if (sprite.texture) ++n;
  return n;
}

}  // namespace engine
