#pragma once

#include <string>
#include <vector>

#include "app/bot/bot_strategy.h"

namespace game {
struct PieceData;
}

namespace app {

class BotPlayer;
struct BotBoard;

// Plays to win at double speed: merges whenever a ticket offers it, puts its strongest pieces on
// the board, buys every offer it can afford (those that complete a merge or a set first), sells
// its weakest pieces to make room, and refreshes the shop while it has gold and room to spare.
class GreedyStrategy final : public BotStrategy {
 public:
  void RunStarted(BotPlayer& player) override;
  void CountDown(BotPlayer& player) override;

 private:
  // One step towards a stronger board; false when there is nothing left worth doing.
  bool Step(BotPlayer& player, const BotBoard& b);
  // What piece `piece` in play is worth keeping (worked out once per step); what an offer of
  // `kind` is worth buying.
  int Value(const BotBoard& b, int piece);
  int OfferScore(const BotPlayer& player, const BotBoard& b, const std::string& kind);
  // How much a piece of kind `k` on the board would add to the sets there (0 when its shape and
  // colour already stand there).
  int SetBonus(const BotBoard& b, const game::PieceData* k, int except);
  // The number of `name` in `names`, added when it is new.
  static int Name(std::vector<const std::string*>& names, const std::string& name);

  // Per piece of the board being judged: its kind from the piece table, its shape and colour as
  // numbers in the names below (-1 for a kind the table lacks), and its value once known.
  std::vector<const game::PieceData*> _kinds;
  std::vector<int> _shapes;
  std::vector<int> _colours;
  std::vector<int> _values;
  static constexpr int kUnknown = -1;  // values are never below the worth of a level-1 piece
  // The shapes and colours met in this step (the strings belong to the piece table), and which of
  // them a set bonus has counted.
  std::vector<const std::string*> _shapeNames;
  std::vector<const std::string*> _colourNames;
  std::vector<char> _seenColours;
  std::vector<char> _seenShapes;
};

}  // namespace app
