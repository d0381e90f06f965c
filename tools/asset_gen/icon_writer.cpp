/*
 * Rasterizes one SVG drawing into a PNG for each icon size, after making sure the output folder
 * exists. The first failure ends the run, and icons written before it stay in the folder.
 */
#include "tools/asset_gen/icon_writer.h"

#include <system_error>

namespace assetgen {

bool IconWriter::WriteAll(const std::filesystem::path& resourceDir, const std::filesystem::path& dir,
                          const SvgRasterizer& rasterizer, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  const std::filesystem::path svg = resourceDir / "Icon.svg";
  for (const int size : kSizes) {
    if (!rasterizer.Run(svg, dir / ("icon-" + std::to_string(size) + ".png"), error, size)) return false;
  }
  return true;
}

}  // namespace assetgen
