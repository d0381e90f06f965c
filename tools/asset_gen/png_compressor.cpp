/*
 * Runs optipng on one PNG as a child process with a fixed argument list.
 */
#include "tools/asset_gen/png_compressor.h"

#include <vector>

#include "tools/asset_gen/child_process.h"

namespace assetgen {

bool PngCompressor::Run(const std::filesystem::path& png, std::string& error) const {
  // -nb, -nc and -np forbid reducing bit depth, colour type and palette, which could otherwise
  // change the RGBA layout.
  std::vector<std::string> args = {_program, "-quiet", "-zc9", "-zm8",   "-zs0", "-f0",
                                   "-nb",    "-nc",    "-np",  "-strip", "all",  png.string()};
  return ChildProcess::Run(std::move(args), png.string(), "optipng", error);
}

}  // namespace assetgen
