/*
 * Ends each count-down with one press, leaving the board untouched.
 */
#include "app/bot/idle_strategy.h"

#include "app/bot/bot_player.h"

namespace app {

void IdleStrategy::CountDown(BotPlayer& player) {
  player.Press(CommandKind::Skip);
}

}  // namespace app
