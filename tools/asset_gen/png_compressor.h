#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Compresses a PNG harder in place with optipng (Debian's optipng), losslessly and keeping its
// 8-bit RGBA layout: the same pixels in fewer bytes, for the page's download. The settings are
// fixed (zlib level 9, its best strategies for the atlas, no filter), so the same picture gives
// the same bytes on every build, in a fraction of a second.
class PngCompressor {
 public:
  // `program` is optipng's path, or its name to look up in PATH.
  explicit PngCompressor(std::string program) : _program(std::move(program)) {}

  [[nodiscard]] bool Run(const std::filesystem::path& png, std::string& error) const;

 private:
  std::string _program;
};

}  // namespace assetgen
