#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

// A sprite drawn at its object's position; higher sorting orders are drawn on top.
class SpriteRenderer final : public Component {
 public:
  [[nodiscard]] Drawn DrawnAs() const override { return Drawn::Sprite; }
  std::string sprite;  // resource path without extension, e.g. "Piece/Level1/P001"; empty for none
  int sortingOrder = 0;
  Vec3 color{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  bool flipX = false;
  // Added to the object's z where sprites of one sorting order are put in drawing order (smaller
  // is drawn later, on top); the object itself does not move.
  float drawDepth = 0.0f;
  // The sprite covers what is behind it: drawn without blending (a backdrop), which the software
  // renderer does many times faster. Only while alpha is 1.
  bool opaque = false;
  // Drawn after the UI widgets, above every one of them (a piece in the player's hand).
  bool overUi = false;
  // Added to the object's position where the sprite is drawn (world units); the object, its
  // colliders and what it hits stay where they are.
  Vec3 drawOffset{0.0f, 0.0f, 0.0f};

  // Shows the sprite at this resource path. When the scene has resources and no such sprite
  // exists, the renderer shows none. Returns whether a sprite is shown.
  bool SetSprite(std::string_view path);
  // Draws the sprite brightened for `seconds` of game time from now (a hit).
  void Flash(float seconds);
  [[nodiscard]] bool Flashing() const;

 private:
  double _flashUntil = -1.0;
};

}  // namespace engine
