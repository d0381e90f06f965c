#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/prefab_ref.h"
#include "engine/scene/vec3.h"

namespace game {

class Piece;
class Tile;
class WaitTile;

// Owns every piece: the pool built once from the templates, the pieces in play and the drag that
// moves them between the bench and the board between stages.
class PieceManager : public engine::Behaviour {
 public:
  static thread_local PieceManager* _instance;
  // How many copies of each template the pool holds: at most this many pieces of a kind in play.
  static constexpr int kCopiesPerTemplate = 13;

  // The piece templates, one per kind.
  std::vector<engine::PrefabRef> _allPieces;
  bool _isHolding = false;
  Piece* _curPiece = nullptr;
  // The pool: kCopiesPerTemplate copies of each template, in template order. Never shrinks.
  std::vector<Piece*> _pieceList;
  // Every tile a held piece can be dropped on; the first in reach wins.
  std::vector<Tile*> _tiles;
  // The pieces in play, in the order they were placed.
  std::vector<Piece*> _curPieceList;

  // Registers the instance and builds the pool.
  void Awake() override;

  void PlayGame();
  void StartStage();
  void FinishStage();
  void FinishGame();

  // Places the first free pooled piece of kind `_pIdx` on `_wTile`, then re-runs the checks.
  // Returns the piece, or null when the pool has none of that kind free.
  Piece* CreatePiece(WaitTile* _wTile, std::string_view _pIdx);
  // Removes the three pieces and places one of kind `_pIdx` on `_tile`.
  void UpgradePiece(Tile* _tile, std::string_view _pIdx, const std::vector<Piece*>& _lowLvPieces);
  void SellPiece(Piece* _p);
  // What a sale pays for a piece of `level`: 3, 5 or 7 gold, nothing for any other level.
  [[nodiscard]] static int SellGold(int level);

  // A continued run: places a pooled piece of kind `_pIdx` on `_tile` without running the checks.
  // Returns false when the pool has none of that kind free.
  bool RestorePiece(Tile* _tile, std::string_view _pIdx);
  // The upgrade check, then the synergy check, over the pieces in play.
  void RunChecks();

  // The first inactive pooled piece of kind `_pIdx`, or null.
  [[nodiscard]] Piece* FindFreePiece(std::string_view _pIdx) const;
  // Whether the held piece was picked up by a finger (drawn lifted above it) rather than the mouse.
  [[nodiscard]] bool HeldByTouch() const { return _heldByTouch; }

 private:
  engine::Routine ProcessTouching();
  void PickUp(engine::Vec3 p, bool touch);
  void Release(engine::Vec3 p, bool touch);
  void EndHold();
  void SetHeldSorting(Piece* piece, int order);
  // The faint ring of the piece's attack range, drawn while it is held.
  static void ShowRange(Piece* piece, bool shown);
  void RemoveFromPlay(Piece* piece);
  // During a stage: a press on a piece that then drags is told that pieces wait for the count-down.
  void WatchStageDrag(engine::Vec3 p, bool press, bool move, bool release);

  engine::RoutineHandle _touchingCor;
  bool _heldByTouch = false;
  bool _stagePress = false;  // a press on a piece during a stage, not yet told
  engine::Vec3 _stagePressAt;
};

}  // namespace game
