#pragma once

#include "app/bot/bot_strategy.h"

namespace app {

// Never buys: skips every count-down and lets the enemies walk through.
class IdleStrategy final : public BotStrategy {
 public:
  void CountDown(BotPlayer& player) override;
};

}  // namespace app
