#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_palette.h"
#include "engine/scene/fwd.h"

namespace game {

// The colour-blind palette: the six colour sets' hues moved further apart on the pieces, the
// sets' icons and so the sets' progress. Resources/ColourBlindPalette.json (written by
// tools/art/gen_art.py beside the art) gives each set's matrix and each sprite's circle; the
// drawing recolours the rasterized art with them, so the palette costs no second set of sprites.
class ColourBlindPalette {
 public:
  static constexpr const char* kResource = "ColourBlindPalette";

  // The recolouring that `text` describes; empty with `error` naming the file, the element and
  // the member when it is malformed.
  [[nodiscard]] static std::vector<engine::SpriteRecolour> Parse(std::string_view text, std::string& error);
  // Loads the palette from the scene's resources and hands it to the scene's drawing; false with
  // `error` set (the art stays as it is) when the file is missing or malformed.
  static bool Apply(engine::Scene& scene, std::string& error);
};

}  // namespace game
