#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Everything the game's tables and scene name that the generator must make or find drawn.
class AssetList {
 public:
  struct PieceKind {
    std::string idx;
    std::string shape;
    std::string colour;
    int level = 1;
  };
  struct Clip {
    std::string name;          // "Sounds/Bg"
    float sceneLength = 0.0f;  // the scene's clipLength for it; 0 where none is given
  };

  // Reads PieceData.json, EnemyData.json and Scenes/Main.json below `resourceDir`. Nothing when
  // a file is missing or malformed; `error` says which and why.
  [[nodiscard]] static std::optional<AssetList> Read(const std::filesystem::path& resourceDir,
                                                     std::string& error);

  std::vector<PieceKind> pieces;          // in table order
  std::vector<std::string> enemySprites;  // SpritePath values, each once
  std::vector<float> enemyScales;         // the largest Scale of each enemySprites entry (1 where none)
  // Canvas pixels to a world unit on the 1080 x 1920 screen the scene's camera frames (its
  // CameraSettings: screenHeight over twice orthographicSize); 80 where the scene gives none.
  float canvasPixelsPerUnit = 80.0f;
  std::vector<std::string> sprites;  // other sprite names the scene gives, each once
  std::vector<Clip> clips;           // the scene's clips and the synthesiser's own, each once
};

}  // namespace assetgen
