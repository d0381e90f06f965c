// Makes the game's atlases and sounds at build time:
//   asset_gen --resources <shipped Resources folder> --out <generated Resources folder> [--rsvg PROGRAM]
//             [--optipng PROGRAM]
//   asset_gen --resources <shipped Resources folder> --icons <folder> [--rsvg PROGRAM]
//     (the home-screen icons of the browser build)
//   asset_gen --compact <JSON file> --out <file>
//     (the same JSON without its indentation: the browser downloads the scene, people read it)
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/asset_gen/asset_generator.h"
#include "tools/asset_gen/icon_writer.h"

namespace {

// Writes `from`'s JSON to `to` in its shortest form; the numbers and texts read back the same.
int Compact(const std::string& from, const std::string& to) {
  try {
    std::ifstream in(from);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << "asset_gen: cannot read " << from << '\n';
      return 1;
    }
    const std::string compact = nlohmann::json::parse(text.str()).dump();
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << compact;
    if (!out) {
      std::cerr << "asset_gen: cannot write " << to << '\n';
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {  // not JSON, or a text that is not UTF-8
    std::cerr << "asset_gen: " << from << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string resources, out, icons, compact, rsvg = "rsvg-convert", optipng = "optipng";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--resources") == 0) resources = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (std::strcmp(argv[i], "--icons") == 0) icons = argv[i + 1];
    if (std::strcmp(argv[i], "--rsvg") == 0) rsvg = argv[i + 1];
    if (std::strcmp(argv[i], "--optipng") == 0) optipng = argv[i + 1];
    if (std::strcmp(argv[i], "--compact") == 0) compact = argv[i + 1];
  }
  if (!compact.empty() && !out.empty()) return Compact(compact, out);
  if (resources.empty() || (out.empty() == icons.empty())) {
    std::cerr
        << "usage: asset_gen --resources DIR (--out DIR | --icons DIR) [--rsvg PROGRAM] [--optipng PROGRAM]\n"
           "       asset_gen --compact FILE --out FILE\n";
    return 2;
  }
  if (!icons.empty()) {
    std::string error;
    if (!assetgen::IconWriter::WriteAll(resources, icons, assetgen::SvgRasterizer(rsvg), error)) {
      std::cerr << "asset_gen: " << error << '\n';
      return 1;
    }
    return 0;
  }
  const auto start = std::chrono::steady_clock::now();
  const assetgen::AssetGenerator::Result result =
      assetgen::AssetGenerator::Run(resources, out, rsvg, optipng);
  if (!result.ok) {
    std::cerr << "asset_gen: " << result.error << '\n';
    return 1;
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::cout << "asset_gen: " << result.sprites << " sprites on " << result.pages << " atlas pages and "
            << result.sounds << " sounds in " << out << " (" << ms << " ms)\n";
  return 0;
}
