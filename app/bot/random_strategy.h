#pragma once

#include "app/bot/bot_strategy.h"

namespace app {

class BotPlayer;

// A handful of random legal actions in every count-down (buying, refreshing, dragging to any tile,
// selling, tickets, the play speed, the shop's controls, short waits), then usually a skip. It
// never pauses, which would freeze the count-down for good.
class RandomStrategy final : public BotStrategy {
 public:
  void CountDown(BotPlayer& player) override;

 private:
  static void OneAction(BotPlayer& player);
};

}  // namespace app
