#pragma once

#include <string>

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace game {

class Piece;

// Owns the piece's sprite and shows its kind at its level.
class PieceAnimManager : public engine::Component {
 public:
  // The first sprite on this object or below it, found when the object is created.
  engine::SpriteRenderer* _spriteRdr = nullptr;

  void Awake() override;
  // Records the owner and shows "Piece/Level<level>/" followed by its kind.
  void PieceAnimMgr(Piece* _p);
  void StartStage() {}
  void FinishStage() {}

  [[nodiscard]] Piece* GetPiece() const { return _piece; }

 private:
  Piece* _piece = nullptr;
  // Reused so that placing a piece does not allocate during play.
  std::string _spritePath;
};

}  // namespace game
