#include "app/greedy_strategy.h"

#include <algorithm>

#include "app/bot_board.h"
#include "app/bot_player.h"

namespace app {

namespace {

constexpr int kRefreshGold = 2;

// A piece of level 2 is three of level 1, level 3 nine.
int LevelWorth(int level) {
  return level >= 3 ? 90 : level == 2 ? 30 : 10;
}

void Sell(BotPlayer& player, const BotBoard& b, int piece) {
  const BotBoard::Tile& t = b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(piece)].tile)];
  player.Drag(t.x, t.y, b.sellX, b.sellY);
}

void Move(BotPlayer& player, const BotBoard& b, int piece, int tile) {
  const BotBoard::Tile& from =
      b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(piece)].tile)];
  const BotBoard::Tile& to = b.tiles[static_cast<std::size_t>(tile)];
  player.Drag(from.x, from.y, to.x, to.y);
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

int GreedyStrategy::SetBonus(const BotBoard& b, const game::PieceData* k, int except) const {
  if (!k) return 0;
  int colours = 0;  // other colours of its shape on the board
  int shapes = 0;   // other shapes of its colour on the board
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (static_cast<int>(i) == except || !b.OnBoard(static_cast<int>(i))) continue;
    const game::PieceData* o = _kinds[i];
    if (!o) continue;
    if (o->Shape == k->Shape && o->Color == k->Color) return 0;
  }
  // Distinct ones only: count each colour of the shape and each shape of the colour once.
  std::vector<const std::string*> seenColours, seenShapes;
  auto seen = [](const std::vector<const std::string*>& list, const std::string& v) {
    return std::any_of(list.begin(), list.end(), [&v](const std::string* s) { return *s == v; });
  };
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (static_cast<int>(i) == except || !b.OnBoard(static_cast<int>(i))) continue;
    const game::PieceData* o = _kinds[i];
    if (!o) continue;
    if (o->Shape == k->Shape && !seen(seenColours, o->Color)) {
      seenColours.push_back(&o->Color);
      ++colours;
    }
    if (o->Color == k->Color && !seen(seenShapes, o->Shape)) {
      seenShapes.push_back(&o->Shape);
      ++shapes;
    }
  }
  // The closer a set is to complete, the more its missing piece is worth; the last one most.
  return (colours >= 5 ? 25 : 2 * colours) + (shapes >= 3 ? 18 : 3 * shapes);
}

int GreedyStrategy::Value(const BotBoard& b, int piece) {
  int& known = _values[static_cast<std::size_t>(piece)];
  if (known != kUnknown) return known;
  const BotBoard::Piece& p = b.pieces[static_cast<std::size_t>(piece)];
  int v = LevelWorth(p.level);
  const int same = b.Count(p.kind);
  if (p.level < 3 && same >= 2) v += 12;  // one short of a merge, or part of one
  if (b.OnBoard(piece)) v += SetBonus(b, _kinds[static_cast<std::size_t>(piece)], piece);
  known = v;
  return v;
}

int GreedyStrategy::OfferScore(const BotPlayer& player, const BotBoard& b, const std::string& kind) const {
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
  for (const BotBoard::Piece& p : b.pieces) _kinds.push_back(player.PieceKind(p.kind));
  _values.assign(b.pieces.size(), kUnknown);

  // The strongest piece on the bench goes onto the board.
  int bench = -1;
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    if (b.pieces[i].tile < 0 || b.OnBoard(static_cast<int>(i))) continue;
    if (bench < 0 || Value(b, static_cast<int>(i)) > Value(b, bench)) bench = static_cast<int>(i);
  }
  const int freeBoard = b.FreeTile(true);
  if (bench >= 0 && freeBoard >= 0) {
    Move(player, b, bench, freeBoard);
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
    Sell(player, b, weakest);
    return true;
  }

  // Buy the best offer it can afford.
  int offer = -1;
  int offerScore = 0;
  int cheapest = 0;
  for (std::size_t i = 0; i < b.shop.size(); ++i) {
    const BotBoard::Offer& o = b.shop[i];
    if (o.picked || o.kind.empty()) continue;
    if (cheapest == 0 || o.gold < cheapest) cheapest = o.gold;
    if (o.gold > b.gold) continue;
    const int score = OfferScore(player, b, o.kind);
    if (offer < 0 || score > offerScore) {
      offer = static_cast<int>(i);
      offerScore = score;
    }
  }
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
      Sell(player, b, weakBench);
      return true;
    }
  }

  // New offers while there is room for them and gold to pay for one.
  const bool room = freeBench >= 0 || freeBoard >= 0;
  if (b.shopOpen && room && b.gold >= kRefreshGold + (cheapest > 0 ? cheapest : 3) && offer < 0)
    return player.Press(CommandKind::Refresh);
  return false;
}

}  // namespace app
