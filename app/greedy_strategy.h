#pragma once

#include <string>

#include "app/bot_strategy.h"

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
  static bool Step(BotPlayer& player, const BotBoard& b);
  // What a piece in play is worth keeping; what an offer of `kind` is worth buying.
  static int Value(const BotPlayer& player, const BotBoard& b, int piece);
  static int OfferScore(const BotPlayer& player, const BotBoard& b, const std::string& kind);
  // How much a piece of `kind` on the board would add to the sets there (0 when its shape and
  // colour already stand there).
  static int SetBonus(const BotPlayer& player, const BotBoard& b, const std::string& kind, int except);
};

}  // namespace app
