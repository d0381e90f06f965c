#pragma once

#include <vector>

#include "engine/render/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/vec3.h"

namespace game {

class Tile;

// While a piece is held, lights the tiles it may be dropped on: free tiles, and an equal piece's
// tile when a third equal piece would make the merge.
class DropHintView : public engine::Behaviour {
 public:
  engine::Vec3 _litColor{0.72f, 1.0f, 0.72f};

  void Start() override;
  // Whether the held piece could be dropped on `tile` with a result other than going back.
  [[nodiscard]] static bool MayDropOn(const Tile* tile);

 private:
  engine::Routine ProcessHints();
  void Light(bool holding);

  std::vector<engine::SpriteRenderer*> _sprites;  // parallel to PieceManager::_tiles
  std::vector<engine::Vec3> _colors;              // each tile's own colour
  bool _lit = false;
  const void* _litFor = nullptr;  // the held piece the hints were made for
};

}  // namespace game
