/*
 * Draws how many actions a count-down gets, plays them one at a time, then usually skips the rest.
 * Each action takes its own view of the board and draws its choices from the player's generator.
 */
#include "app/bot/random_strategy.h"

#include "app/bot/bot_board.h"
#include "app/bot/bot_player.h"

namespace app {

void RandomStrategy::OneAction(BotPlayer& player) {
  engine::Random& rng = player.Rng();
  const BotBoard& b = player.View();
  // An index below `n`; callers rule out an empty list first, as it has no valid index.
  const auto pick = [&rng](std::size_t n) {
    return static_cast<std::size_t>(rng.Range(static_cast<int>(n)));
  };
  // Weights out of ten: buying 3, dragging 2, the other five cases 1 each.
  switch (rng.Range(10)) {
    case 0:
    case 1:
    case 2:
      if (!b.shop.empty()) player.Buy(static_cast<int>(pick(b.shop.size())));
      return;
    case 3:
      player.Press(CommandKind::Refresh);
      return;
    case 4:
      if (!b.upgrades.empty()) player.Ticket(static_cast<int>(pick(b.upgrades.size())));
      return;
    case 5:
    case 6:
      if (!b.pieces.empty() && !b.tiles.empty()) {
        const BotBoard::Tile* from = b.TileOf(static_cast<int>(pick(b.pieces.size())));
        const BotBoard::Tile& to = b.tiles[pick(b.tiles.size())];
        if (from) player.Drag(from->x, from->y, to.x, to.y);
      }
      return;
    case 7:
      if (!b.pieces.empty()) {
        if (const BotBoard::Tile* from = b.TileOf(static_cast<int>(pick(b.pieces.size()))))
          player.Drag(from->x, from->y, b.sellX, b.sellY);
      }
      return;
    case 8:
      switch (rng.Range(3)) {
        case 0:
          player.Press(CommandKind::Speed);
          return;
        case 1:
          player.Press(b.shopOpen ? CommandKind::CloseShop : CommandKind::OpenShop);
          return;
        default:
          player.Press(CommandKind::OpenShop);
          return;
      }
    default:
      player.Wait(1 + rng.Range(60));
      return;
  }
}

void RandomStrategy::CountDown(BotPlayer& player) {
  const int actions = player.Rng().Range(9);
  for (int i = 0; i < actions && !player.Stopped(); ++i) {
    // Once play has begun, the remaining actions and the closing skip are both dropped.
    if (player.RunView().playing) return;
    OneAction(player);
  }
  // Draws 0 to 6 skip, seven in ten; 7 to 9 leave the count-down running.
  if (player.Rng().Range(10) < 7) player.Press(CommandKind::Skip);
}

}  // namespace app
