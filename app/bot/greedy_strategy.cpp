#include "app/bot/greedy_strategy.h"

#include <algorithm>

#include "app/bot/bot_board.h"
#include "app/bot/bot_player.h"

namespace app {

namespace {

// A piece of level 2 is three of level 1, level 3 nine.
int LevelWorth(int level) {
  return level >= 3 ? 90 : level == 2 ? 30 : 10;
}

}  // namespace

void GreedyStrategy::RunStarted(BotPlayer& player) {
  player.Press(CommandKind::Speed);
}

void GreedyStrategy::CountDown(BotPlayer& player) {
  // Bounded, so that a sale and a purchase can never chase each other for ever.
  for (int step = 0; step < 80 && !player.Stopped(); ++step) {
    const BotBoard& b = player.View();
    if (b.playing || !Step(player, b)) break;
  }
  player.Press(CommandKind::Skip);
}

int GreedyStrategy::Name(std::vector<const std::string*>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (*names[i] == name) return static_cast<int>(i);
  names.push_back(&name);
  return static_cast<int>(names.size()) - 1;
}

int GreedyStrategy::SetBonus(const BotBoard& b, const game::PieceData* k, int except) {
  if (!k) return 0;
  const int shape = Name(_shapeNames, k->Shape);
  const int colour = Name(_colourNames, k->Color);
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (static_cast<int>(i) == except || !b.OnBoard(static_cast<int>(i)) || !_kinds[i]) continue;
    if (_shapes[i] == shape && _colours[i] == colour) return 0;
  }
  // Distinct ones only: count each colour of the shape and each shape of the colour once.
  int colours = 0;  // other colours of its shape on the board
  int shapes = 0;   // other shapes of its colour on the board
  _seenColours.assign(_colourNames.size(), 0);
  _seenShapes.assign(_shapeNames.size(), 0);
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (static_cast<int>(i) == except || !b.OnBoard(static_cast<int>(i)) || !_kinds[i]) continue;
    char& seenColour = _seenColours[static_cast<std::size_t>(_colours[i])];
    if (_shapes[i] == shape && !seenColour) {
      seenColour = 1;
      ++colours;
    }
    char& seenShape = _seenShapes[static_cast<std::size_t>(_shapes[i])];
    if (_colours[i] == colour && !seenShape) {
      seenShape = 1;
      ++shapes;
    }
  }
  // The closer a set is to complete, the more its missing piece is worth; the last one most.
  return (colours >= 5 ? 25 : 2 * colours) + (shapes >= 3 ? 18 : 3 * shapes);
}

int GreedyStrategy::Value(const BotBoard& b, int piece) {
  const auto at = static_cast<std::size_t>(piece);
  int& known = _values[at];
  if (known != kUnknown) return known;
  const BotBoard::Piece& p = b.pieces[at];
  int v = LevelWorth(p.level);
  // Pieces of one known kind share its table record; an unknown kind is told by its name.
  const int same =
      _kinds[at] ? static_cast<int>(std::count(_kinds.begin(), _kinds.end(), _kinds[at])) : b.Count(p.kind);
  if (p.level < 3 && same >= 2) v += 12;  // one short of a merge, or part of one
  if (b.OnBoard(piece)) v += SetBonus(b, _kinds[at], piece);
  known = v;
  return v;
}

int GreedyStrategy::OfferScore(const BotPlayer& player, const BotBoard& b, const std::string& kind) {
  int v = LevelWorth(1);
  const int same = b.Count(kind);
  if (same % 3 == 2) v += 25;  // completes a merge
  if (same % 3 == 1) v += 8;
  return v + SetBonus(b, player.PieceKind(kind), -1);
}

bool GreedyStrategy::Step(BotPlayer& player, const BotBoard& b) {
  // Merge whenever a ticket offers it.
  for (std::size_t i = 0; i < b.upgrades.size(); ++i)
    if (b.upgrades[i]) return player.Ticket(static_cast<int>(i));

  // Each piece's kind is looked up once, and each value worked out once, for the whole step.
  _kinds.clear();
  _shapes.clear();
  _colours.clear();
  _shapeNames.clear();
  _colourNames.clear();
  for (const BotBoard::Piece& p : b.pieces) {
    const game::PieceData* k = player.PieceKind(p.kind);
    _kinds.push_back(k);
    _shapes.push_back(k ? Name(_shapeNames, k->Shape) : -1);
    _colours.push_back(k ? Name(_colourNames, k->Color) : -1);
  }
  _values.assign(b.pieces.size(), kUnknown);

  // The strongest piece on the bench goes onto the board.
  int bench = -1;
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (b.pieces[i].tile < 0 || b.OnBoard(static_cast<int>(i))) continue;
    if (bench < 0 || Value(b, static_cast<int>(i)) > Value(b, bench)) bench = static_cast<int>(i);
  }
  const int freeBoard = b.FreeTile(true);
  if (bench >= 0 && freeBoard >= 0) {
    player.Move(b, bench, freeBoard);
    return true;
  }

  // A full board makes room for a stronger bench piece by selling its weakest one.
  int weakest = -1;
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (b.pieces[i].tile < 0 || !b.OnBoard(static_cast<int>(i))) continue;
    if (weakest < 0 || Value(b, static_cast<int>(i)) < Value(b, weakest)) weakest = static_cast<int>(i);
  }
  if (bench >= 0 && weakest >= 0 &&
      b.pieces[static_cast<std::size_t>(bench)].level > b.pieces[static_cast<std::size_t>(weakest)].level) {
    player.Sell(b, weakest);
    return true;
  }

  // Buy the best offer it can afford.
  const auto best = b.BestOffer([&](const std::string& kind) { return OfferScore(player, b, kind); });
  const int offer = best.index;
  const int offerScore = best.worth;
  const int cheapest = best.cheapest;
  const int freeBench = b.FreeTile(false);
  if (offer >= 0 && b.shopOpen) {
    if (freeBench >= 0) return player.Buy(offer);
    // A full bench sells its weakest piece for an offer worth more.
    int weakBench = -1;
    for (std::size_t i = 0; i < b.pieces.size(); ++i) {
      if (b.pieces[i].tile < 0 || b.OnBoard(static_cast<int>(i))) continue;
      if (weakBench < 0 || Value(b, static_cast<int>(i)) < Value(b, weakBench))
        weakBench = static_cast<int>(i);
    }
    if (weakBench >= 0 && offerScore > Value(b, weakBench) + 10) {
      player.Sell(b, weakBench);
      return true;
    }
  }

  // New offers while there is room for them and gold to pay for one.
  const bool room = freeBench >= 0 || freeBoard >= 0;
  if (b.shopOpen && room && b.gold >= BotPlayer::kRefreshGold + (cheapest > 0 ? cheapest : 3) && offer < 0)
    return player.Press(CommandKind::Refresh);
  return false;
}

}  // namespace app
