#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Turns an SVG file into a PNG with librsvg's rsvg-convert, which is run, not linked: the
// browser build reuses the native build's pictures and never needs librsvg.
class SvgRasterizer {
 public:
  // `program` is rsvg-convert's path, or its name to look up in PATH.
  explicit SvgRasterizer(std::string program) : _program(std::move(program)) {}

  // Writes `png` from `svg` at the SVG's own size, or `side` x `side` pixels when side > 0.
  // False when the program cannot be started or fails; `error` says which file and why.
  [[nodiscard]] bool Run(const std::filesystem::path& svg, const std::filesystem::path& png,
                         std::string& error, int side = 0) const;

 private:
  std::string _program;
};

}  // namespace assetgen
