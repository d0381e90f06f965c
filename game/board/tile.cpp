/*
 * Looks up the tile's object and collider once in Awake, while visibility and position are read
 * afresh from the object on each call.
 */
#include "game/board/tile.h"

#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"

namespace game {

void Tile::Awake() {
  _tr = gameObject();
  _collider = gameObject()->GetComponent<engine::Collider2D>();
}

bool Tile::IsShown() const {
  return gameObject()->ActiveInHierarchy();
}

engine::Vec3 Tile::Position() const {
  return gameObject()->Position();
}

}  // namespace game
