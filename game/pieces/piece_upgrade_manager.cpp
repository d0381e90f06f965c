/*
 * Groups the pieces in play by kind, offers merges of three through tickets, and carries out
 * merges made by dropping one piece on another. CheckChanceToUpgrade rebuilds the offers from
 * nothing each time it runs, while CheckThreePiece tests a drop and hands the three pieces to
 * UpgradePiece. The actual removal and placement belong to PieceManager, so its instance must
 * exist before a merge. ThirdPiece and CanPlaceMerged serve both the drop and WhyNoMerge, which
 * words a refusal.
 */
#include "game/pieces/piece_upgrade_manager.h"

#include "engine/scene/game_object.h"
#include "game/board/tile.h"
#include "game/data/piece_data.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local PieceUpgradeManager* PieceUpgradeManager::_instance = nullptr;

namespace {
constexpr int kMergeCount = 3;
}  // namespace

void PieceUpgradeManager::Awake() {
  engine::RegisterInstance(_instance, this);
  if (_autoUpgradePanel) _autoUpgradePanel->SetActive(false);
  _pieceCountList.reserve(128);
  _scratch.reserve(kMergeCount);
}

void PieceUpgradeManager::PlayGame() {
  for (AutoUpgradeTicket* t : _autoUpgradeTickets) t->SetAutoUpgradeTicket(this);
  if (_autoUpgradePanel) _autoUpgradePanel->SetActive(false);
}

void PieceUpgradeManager::CheckChanceToUpgrade(const std::vector<Piece*>& _curPieceList) {
  _pieceCountList.clear();
  for (const Piece* p : _curPieceList) {
    if (p->_level == Piece::kTopLevel) continue;
    bool counted = false;
    for (PieceCount& c : _pieceCountList) {
      if (c.PieceIdx == p->_pieceIdx) {
        ++c.Count;
        counted = true;
        break;
      }
    }
    if (!counted) _pieceCountList.emplace_back(p->_pieceIdx, 1);
  }
  if (_autoUpgradePanel) _autoUpgradePanel->SetActive(false);
  // Earlier offers may refer to pieces that have since left play, so the tickets are emptied
  // before new offers are given out. Clearing the marks also lets the slot search below start from
  // the first ticket.
  for (AutoUpgradeTicket* t : _autoUpgradeTickets) {
    t->gameObject()->SetActive(false);
    t->_isUsing = false;
  }
  for (const PieceCount& c : _pieceCountList) {
    // A kind takes one ticket however many threes it has: six equal pieces offer just the first
    // three in list order.
    if (c.Count < kMergeCount) continue;
    if (_autoUpgradePanel) _autoUpgradePanel->SetActive(true);
    AutoUpgradeTicket* slot = nullptr;
    for (AutoUpgradeTicket* t : _autoUpgradeTickets) {
      if (!t->_isUsing) {
        slot = t;
        break;
      }
    }
    // With more mergeable kinds than tickets, the kinds whose first piece comes later in the list
    // go without an offer.
    if (!slot) continue;
    std::vector<Piece*> three;
    three.reserve(kMergeCount);
    for (Piece* p : _curPieceList) {
      if (p->_pieceIdx != c.PieceIdx) continue;
      three.push_back(p);
      if (three.size() == kMergeCount) break;
    }
    Piece* standard = three.front();
    // UpgradePiece puts the result on the standard piece's tile, so a piece on the board is
    // preferred: with two on the bench and one on a play tile, the play tile is used. With none on
    // a play tile, the first of the three stays the standard.
    for (Piece* p : three) {
      if (p->_curTile && p->_curTile->_tileType == TileType::Play) {
        standard = p;
        break;
      }
    }
    slot->ActiveAutoUpgradeTicket(standard, std::move(three));
  }
}

bool PieceUpgradeManager::CanPlaceMerged(const Piece* _standardPiece) const {
  if (!_standardPiece->_pieceData || !PieceManager::_instance) return false;
  return PieceManager::_instance->FindFreePiece(_standardPiece->_pieceData->NextPiece) != nullptr;
}

// Does not compare TouchingP's kind with the standard's; the caller must pass two pieces of one
// kind.
Piece* PieceUpgradeManager::ThirdPiece(const Piece* _standardP, const Piece* TouchingP,
                                       const std::vector<Piece*>& _curPieceList) {
  if (_standardP->_level == Piece::kTopLevel) return nullptr;
  for (Piece* p : _curPieceList)
    if (p != _standardP && p != TouchingP && p->_pieceIdx == _standardP->_pieceIdx) return p;
  return nullptr;
}

std::string_view PieceUpgradeManager::WhyNoMerge(const Piece* _standardP, const Piece* TouchingP,
                                                 const std::vector<Piece*>& _curPieceList) const {
  // These tests mirror the ones in CheckThreePiece and must change together with them, or a
  // refused drop could get an empty reason.
  if (_standardP->_level == Piece::kTopLevel) return Strings::Get("toast.top_level");
  if (!ThirdPiece(_standardP, TouchingP, _curPieceList)) return Strings::Get("toast.no_third");
  if (!CanPlaceMerged(_standardP)) return Strings::Get(kCannotPlaceMerge);
  return {};
}

bool PieceUpgradeManager::CheckThreePiece(Piece* _standardP, Piece* TouchingP,
                                          const std::vector<Piece*>& _curPieceList) {
  Piece* third = ThirdPiece(_standardP, TouchingP, _curPieceList);
  // Both tests come before the merge starts, so a refusal leaves the three pieces where they are.
  if (!third || !CanPlaceMerged(_standardP)) return false;
  _scratch.assign({_standardP, TouchingP, third});
  UpgradePiece(_standardP, _scratch);
  return true;
}

void PieceUpgradeManager::UpgradePiece(Piece* _standardPiece, const std::vector<Piece*>& _ps) {
  // The merge empties the list it is handed from; keep a copy of the three.
  const std::vector<Piece*> pieces = _ps;  // NOLINT(performance-unnecessary-copy-initialization)
  PieceManager::_instance->UpgradePiece(_standardPiece->_curTile, _standardPiece->_pieceData->NextPiece,
                                        pieces);
}

}  // namespace game
