#pragma once

#include "engine/physics/fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"
#include "game/board/tile_type.h"

namespace game {

class Piece;

// A cell of the board or the bench. It only holds which piece stands on it: a piece placed or moved
// here calls Occupy, a piece leaving it (moved away, sold, merged) calls Free; nothing else writes
// `_takenTile` or `_curPiece` but the tile itself. The object carries a solid collider so that a
// point query finds the tile.
class Tile : public engine::Component {
 public:
  engine::GameObject* _tr = nullptr;
  engine::Collider2D* _collider = nullptr;
  TileType _tileType = TileType::Play;
  bool _takenTile = false;
  // Meaningful only while `_takenTile` is true: a new run leaves the last run's piece here.
  Piece* _curPiece = nullptr;

  void Awake() override;

  // Prepares the tile for a new run.
  virtual void SetTile() {}
  // Sets `_curPiece` only; `_takenTile` stays as it is.
  void SetCurPiece(Piece* _p) { _curPiece = _p; }
  // `_p` stands on the tile now.
  void Occupy(Piece* _p) {
    _takenTile = true;
    SetCurPiece(_p);
  }
  // The tile's piece has left it.
  void Free() {
    _takenTile = false;
    SetCurPiece(nullptr);
  }

  [[nodiscard]] TileType Type() const { return _tileType; }
  [[nodiscard]] bool IsTaken() const { return _takenTile; }
  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] engine::Vec3 Position() const;
  // The piece standing on the tile, or null when the tile is free.
  [[nodiscard]] Piece* PieceOnTile() const { return _takenTile ? _curPiece : nullptr; }
};

}  // namespace game
