#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "tools/asset_gen/png_codec.h"

namespace assetgen {

// Paints the game's home-screen icon: a heart on a round plate over a full-bleed night-blue
// ground. Everything that matters lies within the middle 80%, so a phone may crop it to any mask.
class IconPainter {
 public:
  // The sizes phones ask for: the iOS home screen, and the web app manifest's two.
  static constexpr std::array<int, 3> kSizes = {180, 192, 512};

  [[nodiscard]] static Image Icon(int size);
  // Writes icon-<size>.png for every size into `dir` (created when missing).
  [[nodiscard]] static bool WriteAll(const std::filesystem::path& dir, std::string& error);
};

}  // namespace assetgen
