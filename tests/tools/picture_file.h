/*
 * Decodes an image file into one gap-free block of RGBA bytes, so that tests can sample single
 * pixels or compare whole pictures. Read gives nullopt when loading or conversion fails.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace assetgen {

// A PNG the generator wrote, read back through SDL_image as 8-bit RGBA.
struct PictureFile {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Rows lie top to bottom, four bytes a pixel: at width 10, (2, 1) channel 3 is byte (10 + 2) * 4
  // + 3 = 51. Coordinates must lie inside the picture.
  [[nodiscard]] std::uint8_t At(int x, int y, int channel) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                static_cast<std::size_t>(channel)];
  }

  [[nodiscard]] static std::optional<PictureFile> Read(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    PictureFile p;
    p.width = s->w;
    p.height = s->h;
    p.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    for (int y = 0; y < s->h; ++y) {
      // A surface's pitch may exceed w * 4, so rows are copied singly to leave the padding out.
      const auto* row =
          static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      std::copy(row, row + s->w * 4, p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
    }
    SDL_FreeSurface(s);
    return p;
  }
};

}  // namespace assetgen
