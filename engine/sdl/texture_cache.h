#pragma once

#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Resources;

// Sprites by resource name ("Board/PlayTile" is Board/PlayTile.png below a resource root),
// loaded into textures the first time they are drawn and kept for the life of the cache.
class TextureCache {
 public:
  struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
  };

  // Both are borrowed and must outlive the cache.
  TextureCache(SDL_Renderer* renderer, const Resources* resources);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // nullptr when there is no such sprite, it cannot be read or its PNG header is refused
  // (PngInfo's limits); each name is tried once, and one that fails is reported once on stderr.
  // The pointer stays valid for the life of the cache.
  const Sprite* Get(std::string_view name);
  [[nodiscard]] std::size_t LoadedCount() const;

 private:
  SDL_Renderer* _renderer;
  const Resources* _resources;
  std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace engine
