/*
 * Builds the rsvg-convert command line for one SVG and hands it to ChildProcess, whose result goes
 * straight back to the caller.
 */
#include "tools/asset_gen/svg_rasterizer.h"

#include <vector>

#include "tools/asset_gen/child_process.h"

namespace assetgen {

bool SvgRasterizer::Run(const std::filesystem::path& svg, const std::filesystem::path& png,
                        std::string& error, int side) const {
  std::vector<std::string> args = {_program, "--format", "png", "--output", png.string()};
  if (side > 0) {
    // Both flags get the same number: 128 gives --width 128 --height 128.
    for (const char* flag : {"--width", "--height"}) {
      args.emplace_back(flag);
      args.push_back(std::to_string(side));
    }
  }
  args.push_back(svg.string());
  return ChildProcess::Run(std::move(args), svg.string(), "librsvg2-bin", error);
}

}  // namespace assetgen
