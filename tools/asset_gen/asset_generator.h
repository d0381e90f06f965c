#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Writes every sprite (PNG) and sound (WAV) that the tables and the scene below a resource
// folder name into an output folder, with the same relative names ("Piece/Level1/P101" ->
// out/Piece/Level1/P101.png, "Sounds/Bg" -> out/Sounds/Bg.wav). The same inputs give the same
// bytes on every run.
class AssetGenerator {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    int sprites = 0;
    int sounds = 0;
  };

  [[nodiscard]] static Result Run(const std::filesystem::path& resourceDir,
                                  const std::filesystem::path& outDir);
};

}  // namespace assetgen
