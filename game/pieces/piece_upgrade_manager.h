#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "game/pieces/piece_count.h"

namespace game {

class AutoUpgradeTicket;
class Piece;

// Counts the pieces in play after every change and offers one auto-upgrade ticket per kind with
// three or more pieces below level 3; merges by drag ask it too. A Behaviour, so that the run can
// stop its routines when it ends.
class PieceUpgradeManager : public engine::Behaviour {
 public:
  static thread_local PieceUpgradeManager* _instance;
  // What the player is told when a merge is refused for want of a free merged piece.
  // The strings key of the refusal when the merged piece has no free copy.
  static constexpr std::string_view kCannotPlaceMerge = "toast.merge_no_free_piece";

  engine::GameObject* _autoUpgradePanel = nullptr;
  std::vector<AutoUpgradeTicket*> _autoUpgradeTickets;
  std::vector<PieceCount> _pieceCountList;

  void Awake() override;

  void PlayGame();
  void CheckChanceToUpgrade(const std::vector<Piece*>& _curPieceList);
  // Merges `_standardP`, `TouchingP` and the first other piece of their kind in play; false, with
  // nothing changed, when there is no third piece or the merged piece could not be placed.
  bool CheckThreePiece(Piece* _standardP, Piece* TouchingP, const std::vector<Piece*>& _curPieceList);
  void UpgradePiece(Piece* _standardPiece, const std::vector<Piece*>& _ps);
  // The first piece in play of `_standardP`'s kind that is neither of the two, when the kind can
  // merge (below level 3); null otherwise.
  [[nodiscard]] static Piece* ThirdPiece(const Piece* _standardP, const Piece* TouchingP,
                                         const std::vector<Piece*>& _curPieceList);
  // Whether the pool has a free piece of the kind that `_standardPiece`'s kind merges into: a merge
  // that could not place one would only take three pieces away.
  [[nodiscard]] bool CanPlaceMerged(const Piece* _standardPiece) const;
  // Why dropping `TouchingP` on the equal `_standardP` merges nothing, for the player; empty when
  // it would merge.
  [[nodiscard]] std::string_view WhyNoMerge(const Piece* _standardP, const Piece* TouchingP,
                                            const std::vector<Piece*>& _curPieceList) const;

 private:
  std::vector<Piece*> _scratch;
};

}  // namespace game
