/*
 * Presses Skip at each countdown and makes no other move there.
 */
#include "app/idle_strategy.h"

#include "app/bot_player.h"

namespace app {

void IdleStrategy::CountDown(BotPlayer& player) {
  player.Press(CommandKind::Skip);
}

}  // namespace app
