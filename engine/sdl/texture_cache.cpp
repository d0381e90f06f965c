#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <iostream>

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
  sprite.texture = IMG_LoadTexture(_renderer, path->string().c_str());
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
