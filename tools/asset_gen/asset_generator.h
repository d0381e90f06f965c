#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Writes what the game draws and plays into an output folder: every SVG below the resource
// folder's Art/ (one per sprite name: Art/Piece/Level1/P101.svg is "Piece/Level1/P101") packed
// into the atlas pages Atlas/Page<N>.png (compressed hard) with their index Atlas/Sprites.json, and every
// sound the scene names (Ogg Vorbis, "Sounds/Bg" -> out/Sounds/Bg.ogg). A sprite the tables or the scene name
// without its SVG is an error. The same inputs give the same bytes on every run.
class AssetGenerator {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    int sprites = 0;  // names in the atlas
    int pages = 0;
    int sounds = 0;
  };

  // `rsvg` is rsvg-convert's path or its name in PATH, `optipng` optipng's (the pages are
  // compressed with it).
  [[nodiscard]] static Result Run(const std::filesystem::path& resourceDir,
                                  const std::filesystem::path& outDir,
                                  const std::string& rsvg = "rsvg-convert",
                                  const std::string& optipng = "optipng");
};

}  // namespace assetgen
