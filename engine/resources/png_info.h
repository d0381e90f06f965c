#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The size a PNG file declares in its header (the IHDR chunk), read before the image is decoded:
// a decoder allocates the declared pixels up front, so a file of a few bytes could otherwise claim
// gigabytes. Sprites are outside input and are trusted only within these limits.
struct PngInfo {
  // The longest side a sprite may have, and the most pixels (64 MiB as 32-bit RGBA); the game's
  // largest sprite is a small fraction of either.
  static constexpr std::uint32_t kMaxSide = 8192;
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{4096} * 4096;
  // The signature and the IHDR chunk up to the height: all Parse needs.
  static constexpr std::size_t kHeaderBytes = 24;

  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;

  // Nothing when the bytes do not start a PNG file or declare a size beyond the limits; `error`
  // then says why.
  [[nodiscard]] static std::optional<PngInfo> Parse(std::span<const std::byte> bytes, std::string& error);
};

}  // namespace engine
