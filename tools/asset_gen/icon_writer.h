#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "tools/asset_gen/svg_rasterizer.h"

namespace assetgen {

// The game's home-screen icons, rasterized from Icon.svg in the resource folder. The drawing fills every
// pixel (a launcher shows a hole as its own colour) and keeps what matters in the middle 80%, so a phone may
// crop it to any mask.
class IconWriter {
 public:
  // The sizes phones ask for: the iOS home screen, and the web app manifest's two.
  static constexpr std::array<int, 3> kSizes = {180, 192, 512};

  // Writes icon-<size>.png for every size into `dir` (created when missing).
  [[nodiscard]] static bool WriteAll(const std::filesystem::path& resourceDir,
                                     const std::filesystem::path& dir, const SvgRasterizer& rasterizer,
                                     std::string& error);
};

}  // namespace assetgen
