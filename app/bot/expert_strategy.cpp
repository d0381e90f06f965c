#include "app/bot/expert_strategy.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "app/bot/bot_board.h"
#include "app/bot/bot_field.h"
#include "app/bot/bot_player.h"

namespace app {

namespace {

constexpr int kShapeCount = 4;
constexpr int kColourCount = 6;
constexpr const char* kShapes[kShapeCount] = {"Spade", "Diamond", "Heart", "Clover"};
constexpr const char* kColours[kColourCount] = {"Red", "Yellow", "Blue", "Purple", "Green", "Grey"};
// What one attack is worth beyond its first hit: a diamond chains to its neighbours, a heart hits
// everything around it, a clover hits three times and slows.
constexpr double kShapeHits[kShapeCount] = {1.0, 2.2, 1.8, 3.3};
constexpr double kShapeBonus = 1.5;
constexpr double kColourBonus = 1.2;
// Steps in one count-down: a sale and a purchase must never chase each other for ever.
constexpr int kMaxSteps = 240;
constexpr int kMaxRefreshes = 40;
// What a first piece towards a second or third of a next level already in play is worth.
constexpr double kHigherSeed = 0.3;
// How much more two pieces must do from each other's tiles to trade them.
constexpr double kSwapGain = 1.1;
// How much more a bench piece must do from a board piece's tile to take it.
constexpr double kReplaceGain = 1.25;

template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

void ExpertStrategy::RunStarted(BotPlayer& player) {
  player.Press(CommandKind::Speed);
}

void ExpertStrategy::CountDown(BotPlayer& player) {
  // The count-down waits while paused: every step is planned on a still board.
  player.NoteUnspentGold();
  player.Press(CommandKind::Pause);
  _refreshes = 0;
  for (int step = 0; step < kMaxSteps && !player.Stopped(); ++step) {
    const BotBoard& b = player.View();
    if (b.playing || !Step(player, b)) break;
  }
  player.Press(CommandKind::Pause);
  player.Press(CommandKind::Skip);
}

double ExpertStrategy::Strength(BotPlayer& player, const std::string& kind) const {
  const BotField::Kind* k = player.Field().KindOf(kind);
  const game::PieceData* data = player.PieceKind(kind);
  if (!k || !data) return 0.0;
  const int shape = IndexOf(kShapes, data->Shape);
  const double hits = shape >= 0 ? kShapeHits[shape] : 1.0;
  return k->damage * hits / k->period;
}

double ExpertStrategy::Cover(BotPlayer& player, const BotBoard& b, const std::string& kind, int tile) {
  const BotField::Kind* k = player.Field().KindOf(kind);
  if (!k || tile < 0) return 0.0;
  std::size_t r = 0;
  while (r < _ranges.size() && _ranges[r] != k->range) ++r;
  if (r == _ranges.size()) {
    _ranges.push_back(k->range);
    _cover.emplace_back();
  }
  std::vector<float>& cover = _cover[r];
  if (cover.size() != b.tiles.size()) {
    cover.assign(b.tiles.size(), 0.0f);
    for (std::size_t t = 0; t < b.tiles.size(); ++t)
      cover[t] = static_cast<float>(player.Field().Covered(b.tiles[t].x, b.tiles[t].y, k->range));
  }
  return cover[static_cast<std::size_t>(tile)];
}

void ExpertStrategy::Judge(BotPlayer& player, const BotBoard& b) {
  _info.assign(b.pieces.size(), Info{});
  _colourShapes.assign(kColourCount, 0u);
  _shapeColours.assign(kShapeCount, 0u);
  for (std::size_t i = 0; i < b.pieces.size(); ++i) {
    Info& in = _info[i];
    const BotBoard::Piece& p = b.pieces[i];
    in.data = player.PieceKind(p.kind);
    if (in.data) {
      in.shape = IndexOf(kShapes, in.data->Shape);
      in.colour = IndexOf(kColours, in.data->Color);
    }
    in.board = b.OnBoard(static_cast<int>(i));
    in.same = b.Count(p.kind);
    in.power = Strength(player, p.kind) * (in.board ? Cover(player, b, p.kind, p.tile) : 0.0);
    if (in.board && in.shape >= 0 && in.colour >= 0) {
      _colourShapes[static_cast<std::size_t>(in.colour)] |= 1u << in.shape;
      _shapeColours[static_cast<std::size_t>(in.shape)] |= 1u << in.colour;
    }
  }
  _average = 0.0;
  _onBoard = 0;
  for (const Info& o : _info) {
    if (!o.board) continue;
    _average += o.power;
    ++_onBoard;
  }
  _average = _onBoard ? _average / _onBoard : 0.0;
}

double ExpertStrategy::Worth(const BotBoard& b, int i) const {
  const Info& in = _info[static_cast<std::size_t>(i)];
  const BotBoard::Piece& p = b.pieces[static_cast<std::size_t>(i)];
  double v = in.power;
  const double average = _average;
  if (in.board && in.shape >= 0 && in.colour >= 0) {
    const unsigned shapes = _colourShapes[static_cast<std::size_t>(in.colour)];
    const unsigned colours = _shapeColours[static_cast<std::size_t>(in.shape)];
    if (shapes == (1u << kShapeCount) - 1) v *= kColourBonus;
    if (colours == (1u << kColourCount) - 1) v *= kShapeBonus;
    // The only piece of its shape and colour holds its place in both sets.
    bool alone = true;
    for (std::size_t j = 0; j < _info.size(); ++j) {
      const Info& o = _info[j];
      if (static_cast<int>(j) != i && o.board && o.shape == in.shape && o.colour == in.colour) alone = false;
    }
    if (alone) {
      double sameColour = 0.0;
      double sameShape = 0.0;
      for (const Info& o : _info) {
        if (!o.board) continue;
        if (o.colour == in.colour) sameColour += o.power;
        if (o.shape == in.shape) sameShape += o.power;
      }
      const int k = std::popcount(shapes);
      const int m = std::popcount(colours);
      v += k == kShapeCount ? (kColourBonus - 1.0) * sameColour : 0.06 * k * average;
      v += m == kColourCount ? (kShapeBonus - 1.0) * sameShape : 0.05 * m * average;
    }
  }
  // A piece waiting for its merge is worth part of what the merge makes.
  if (p.level < 3 && in.same >= 2) v += 0.6 * average + 0.5 * in.power;
  if (p.level < 3 && in.same == 1 && !in.board) v += 0.1 * average;
  return v;
}

double ExpertStrategy::OfferWorth(BotPlayer& player, const BotBoard& b, const std::string& kind) const {
  const game::PieceData* data = player.PieceKind(kind);
  const double average = _average;
  const int onBoard = _onBoard;
  const double base = std::max(average * 0.5, Strength(player, kind) * 6.0);
  const int same = b.Count(kind);
  double v = 0.0;
  // What its merge would make is worth having while it has a place: a free tile, a weaker piece on
  // the board to take over from, or a piece of its own kind to merge on with.
  const bool freeTile = b.FreeTile(true) >= 0;
  const int level = data ? data->Level : 1;
  const int higher = data && !data->NextPiece.empty() ? b.Count(data->NextPiece) : 0;
  bool weaker = false;
  for (std::size_t i = 0; i < b.pieces.size(); ++i)
    if (_info[i].board && b.pieces[i].level <= level) weaker = true;
  const bool placed = freeTile || weaker || higher % 3 >= 1;
  if (placed && same % 3 == 2) v += 3.0 * base + average;
  if (same % 3 == 2 && higher % 3 == 2) v += 3.0 * average;  // and a level 3 after it
  if (placed && same % 3 == 1) v += 1.2 * base;
  if (same % 3 == 0 && higher % 3 >= 1) v += kHigherSeed * base * (higher % 3);
  if (freeTile) v += base;
  if (data) {
    const int shape = IndexOf(kShapes, data->Shape);
    const int colour = IndexOf(kColours, data->Color);
    if (shape >= 0 && colour >= 0) {
      const unsigned shapes = _colourShapes[static_cast<std::size_t>(colour)];
      const unsigned colours = _shapeColours[static_cast<std::size_t>(shape)];
      if (!(shapes & (1u << shape))) {
        const int k = std::popcount(shapes);
        v += k == kShapeCount - 1 ? 0.2 * onBoard * average : 0.08 * k * base;
      }
      if (!(colours & (1u << colour))) {
        const int m = std::popcount(colours);
        v += m == kColourCount - 1 ? 0.3 * onBoard * average : 0.06 * m * base;
      }
    }
  }
  return v;
}

int ExpertStrategy::BestFreeTile(BotPlayer& player, const BotBoard& b, const std::string& kind) {
  int best = -1;
  double bestCover = -1.0;
  for (std::size_t t = 0; t < b.tiles.size(); ++t) {
    const BotBoard::Tile& tile = b.tiles[t];
    if (!tile.play || !tile.shown || tile.taken) continue;
    const double c = Cover(player, b, kind, static_cast<int>(t));
    if (c > bestCover) {
      bestCover = c;
      best = static_cast<int>(t);
    }
  }
  return best;
}

bool ExpertStrategy::Step(BotPlayer& player, const BotBoard& b) {
  // Merge whenever a ticket offers it.
  for (std::size_t i = 0; i < b.upgrades.size(); ++i)
    if (b.upgrades[i]) return player.Ticket(static_cast<int>(i));

  Judge(player, b);
  const int count = static_cast<int>(b.pieces.size());

  // The strongest bench piece goes where its range reaches the most road.
  int bench = -1;
  double benchStrength = 0.0;
  for (int i = 0; i < count; ++i) {
    if (b.pieces[static_cast<std::size_t>(i)].tile < 0 || _info[static_cast<std::size_t>(i)].board) continue;
    const double s = Strength(player, b.pieces[static_cast<std::size_t>(i)].kind);
    if (bench < 0 || s > benchStrength) {
      bench = i;
      benchStrength = s;
    }
  }
  if (bench >= 0) {
    const int tile = BestFreeTile(player, b, b.pieces[static_cast<std::size_t>(bench)].kind);
    if (tile >= 0) {
      player.Move(b, bench, tile);
      return true;
    }
  }

  // A board piece moves to a free tile where it reaches clearly more road.
  {
    int piece = -1;
    int to = -1;
    double gain = 0.0;
    for (int i = 0; i < count; ++i) {
      if (!_info[static_cast<std::size_t>(i)].board) continue;
      const std::string& kind = b.pieces[static_cast<std::size_t>(i)].kind;
      const int tile = BestFreeTile(player, b, kind);
      if (tile < 0) break;
      const double now = Cover(player, b, kind, b.pieces[static_cast<std::size_t>(i)].tile);
      const double there = Cover(player, b, kind, tile);
      const double g = (there - now) * Strength(player, kind);
      if (there > now * 1.1 + 0.3 && g > gain) {
        gain = g;
        piece = i;
        to = tile;
      }
    }
    if (piece >= 0) {
      player.Move(b, piece, to);
      return true;
    }
  }

  // Two board pieces trade tiles, by way of a free bench tile, when the stronger one would reach
  // clearly more road from the other's tile.
  if (const int spare = b.FreeTile(false); spare >= 0) {
    int first = -1;
    int second = -1;
    double gain = 0.0;
    for (int i = 0; i < count; ++i) {
      if (!_info[static_cast<std::size_t>(i)].board) continue;
      const BotBoard::Piece& p = b.pieces[static_cast<std::size_t>(i)];
      const double si = Strength(player, p.kind);
      for (int j = i + 1; j < count; ++j) {
        if (!_info[static_cast<std::size_t>(j)].board) continue;
        const BotBoard::Piece& q = b.pieces[static_cast<std::size_t>(j)];
        const double sj = Strength(player, q.kind);
        const double now = si * Cover(player, b, p.kind, p.tile) + sj * Cover(player, b, q.kind, q.tile);
        const double then = si * Cover(player, b, p.kind, q.tile) + sj * Cover(player, b, q.kind, p.tile);
        if (then > now * kSwapGain && then - now > gain) {
          gain = then - now;
          first = i;
          second = j;
        }
      }
    }
    if (first >= 0) {
      const BotBoard::Tile& a =
          b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(first)].tile)];
      const BotBoard::Tile& c =
          b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(second)].tile)];
      const BotBoard::Tile& s = b.tiles[static_cast<std::size_t>(spare)];
      const double ax = a.x, ay = a.y, cx = c.x, cy = c.y, sx = s.x, sy = s.y;
      return player.Drag(ax, ay, sx, sy) && player.Drag(cx, cy, ax, ay) && player.Drag(sx, sy, cx, cy);
    }
  }

  // On a full board, a board piece gives its tile to a bench piece that would do clearly more
  // from it: the pair that gains the most.
  const int freeBench = b.FreeTile(false);
  {
    int from = -1;
    int yields = -1;
    double best = 0.0;
    for (int i = 0; i < count; ++i) {
      if (b.pieces[static_cast<std::size_t>(i)].tile < 0 || _info[static_cast<std::size_t>(i)].board)
        continue;
      const std::string& kind = b.pieces[static_cast<std::size_t>(i)].kind;
      const double strength = Strength(player, kind);
      for (int j = 0; j < count; ++j) {
        if (!_info[static_cast<std::size_t>(j)].board) continue;
        const double there = strength * Cover(player, b, kind, b.pieces[static_cast<std::size_t>(j)].tile);
        const double worth = Worth(b, j);
        if (there > kReplaceGain * worth + 1.0 && there - worth > best) {
          best = there - worth;
          from = i;
          yields = j;
        }
      }
    }
    if (from >= 0) {
      const BotBoard::Piece& w = b.pieces[static_cast<std::size_t>(yields)];
      const double tx = b.tiles[static_cast<std::size_t>(w.tile)].x;
      const double ty = b.tiles[static_cast<std::size_t>(w.tile)].y;
      const BotBoard::Tile& bt =
          b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(from)].tile)];
      const double bx = bt.x;
      const double by = bt.y;
      if (freeBench >= 0 && w.level < 3 && _info[static_cast<std::size_t>(yields)].same >= 2)
        player.Move(b, yields, freeBench);  // kept for its merge
      else
        player.Sell(b, yields);
      return player.Drag(bx, by, tx, ty);
    }
  }

  if (!b.shopOpen) return false;

  // Buy the offer worth the most, if it is worth its gold.
  const auto best = b.BestOffer([&](const std::string& kind) { return OfferWorth(player, b, kind); });
  const int offer = best.index;
  const double offerWorth = best.worth;
  const int cheapest = best.cheapest;
  // The bench piece worth the least, the one to give up for a better offer.
  int weakBench = -1;
  double weakBenchWorth = 0.0;
  for (int i = 0; i < count; ++i) {
    if (b.pieces[static_cast<std::size_t>(i)].tile < 0 || _info[static_cast<std::size_t>(i)].board) continue;
    const double w = Worth(b, i) + 3.0 * Strength(player, b.pieces[static_cast<std::size_t>(i)].kind);
    if (weakBench < 0 || w < weakBenchWorth) {
      weakBench = i;
      weakBenchWorth = w;
    }
  }
  if (offer >= 0 && offerWorth > 0.0) {
    if (freeBench >= 0) return player.Buy(offer);
    if (weakBench >= 0 && offerWorth > 1.3 * weakBenchWorth + 1.0) {
      player.Sell(b, weakBench);
      return true;
    }
  }

  // Fresh offers while gold is spare, hunting the kinds it is merging and the sets it builds.
  if (_refreshes < kMaxRefreshes && b.gold >= BotPlayer::kRefreshGold + std::max(cheapest, 2)) {
    ++_refreshes;
    return player.Press(CommandKind::Refresh);
  }
  return false;
}

}  // namespace app
