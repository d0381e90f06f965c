#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// 8-bit RGBA pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Writes and reads PNG files of 8-bit RGBA or RGB pixels, enough for the generated sprites and
// for checking them. Output bytes depend only on the pixels, so builds are reproducible.
class PngCodec {
 public:
  [[nodiscard]] static std::vector<std::uint8_t> Encode(const Image& image);
  [[nodiscard]] static bool WriteFile(const std::filesystem::path& file, const Image& image,
                                      std::string& error);

  // Checks the signature, every chunk's CRC and the compressed stream, and undoes all five
  // row filters. Nothing when the file is not such a PNG; `error` says why.
  [[nodiscard]] static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes,
                                                   std::string& error);
  [[nodiscard]] static std::optional<Image> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace assetgen
