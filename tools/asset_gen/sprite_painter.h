#pragma once

#include <string_view>
#include <vector>

#include "tools/asset_gen/png_codec.h"

namespace assetgen {

// Paints the game's sprites. Pieces show their shape in their colour, and their level by
// pips (one to three) and, from level 2, a ring; enemies are gems, one look per kind; board
// tiles and controls have looks of their own, and any other name a plain tinted plate.
class SpritePainter {
 public:
  static constexpr int kSize = 128;
  // Tiles fill their 1.8-unit colliders at the drawer's 100 pixels per unit.
  static constexpr int kTileSize = 180;
  // Projectiles are drawn small; the scene scales them down further.
  static constexpr int kProjectileSize = 64;
  // The layout's plate, drawn nine-sliced: 30-pixel corners of a 96-pixel sprite.
  static constexpr int kPlateSize = 96;

  // `shape` is "Spade", "Diamond", "Heart" or "Clover", `colour` one of the six piece colours;
  // other texts fall back to a disc and grey.
  [[nodiscard]] static Image Piece(std::string_view shape, std::string_view colour, int level);
  // An enemy kind by its sprite name ("Coal", "Ruby", ...); other names get a gem of their own.
  [[nodiscard]] static Image Enemy(std::string_view spritePath);
  // A sprite by its full resource name ("Board/PlayTile", "UI/Speed2", ...).
  [[nodiscard]] static Image Named(std::string_view name);
  // The names Named paints a look of their own for, generated whether the scene names them or not.
  [[nodiscard]] static const std::vector<std::string_view>& KnownNames();
};

}  // namespace assetgen
