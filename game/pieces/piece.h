#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"

namespace game {

class PieceAnimManager;
class PieceAttackManager;
class Tile;
struct PieceData;

// One pooled piece of one kind. It enters play on a tile with CreatePiece and leaves it when the
// piece manager deactivates it; while active it stands on `_curTile` at z = -2 (z = 0 while held).
class Piece : public engine::Component {
 public:
  // The piece's own object: its position.
  engine::GameObject* _tr = nullptr;
  // The kind, from the template; never changed by the game.
  std::string _pieceIdx;
  std::int32_t _level = 1;
  // The highest level a merge makes.
  static constexpr std::int32_t kTopLevel = 3;
  // The kind's record, owned by the data manager; looked up again at every CreatePiece.
  const PieceData* _pieceData = nullptr;
  // The tile the piece stands on; keeps naming the last tile after the piece leaves play.
  Tile* _curTile = nullptr;
  PieceAnimManager* _pieceAnimMgr = nullptr;
  PieceAttackManager* _pieceAttackMgr = nullptr;

  void Awake() override;

  // Brings the pooled piece into play on the free tile `_tile`.
  void CreatePiece(Tile* _tile);
  // Moves the active piece to `_tile`, freeing its old tile first; its own tile puts it back.
  void LocatePiece(Tile* _tile);
  void StartStage();
  void FinishStage();
};

}  // namespace game
