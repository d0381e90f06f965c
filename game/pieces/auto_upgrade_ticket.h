#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/fwd.h"

namespace game {

class Piece;
class PieceUpgradeManager;

// One auto-upgrade offer: pressing it between stages merges its three pieces. It shows the sprite
// of the piece the merge makes.
class AutoUpgradeTicket : public engine::Behaviour {
 public:
  PieceUpgradeManager* _pUpgradeMgr = nullptr;
  engine::Image* _pieceImage = nullptr;
  bool _isUsing = false;

  void SetAutoUpgradeTicket(PieceUpgradeManager* _pUMgr);
  void ActiveAutoUpgradeTicket(Piece* _sPiece, std::vector<Piece*> _ps);
  void OnPointerDown(const engine::PointerEvent& e) override;

  [[nodiscard]] Piece* StandardPiece() const { return _standardPiece; }

 private:
  Piece* _standardPiece = nullptr;
  std::vector<Piece*> _pieces;
};

}  // namespace game
