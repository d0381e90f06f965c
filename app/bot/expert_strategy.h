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

// Plays as a player who has learnt the game: pauses each count-down to plan, merges whenever a
// ticket offers it, puts its strongest pieces where their range covers the most road, builds the
// colour and shape sets it can complete, sells what no longer pays its tile, and refreshes the shop
// while gold is spare, hunting the kinds it is merging.
class ExpertStrategy final : public BotStrategy {
 public:
  void RunStarted(BotPlayer& player) override;
  void CountDown(BotPlayer& player) override;

 private:
  // What the step knows of one piece in play.
  struct Info {
    const game::PieceData* data = nullptr;
    int shape = -1;    // index in kShapes, or -1
    int colour = -1;   // index in kColours, or -1
    double power = 0;  // damage per second over the road it can reach, without sets
    int same = 0;      // pieces of its kind in play
    bool board = false;
  };

  // One action towards a stronger board; false when nothing is left worth doing.
  bool Step(BotPlayer& player, const BotBoard& b);
  void Judge(BotPlayer& player, const BotBoard& b);
  // Damage per second of `kind` (without sets) and how much road its range covers from `tile`.
  double Strength(BotPlayer& player, const std::string& kind) const;
  double Cover(BotPlayer& player, const BotBoard& b, const std::string& kind, int tile);
  // What piece `i` adds standing where it stands: its power with the sets it is part of, and what
  // it does for the sets still being built and the merges still to come.
  double Worth(const BotBoard& b, int i) const;
  // What a new piece of `kind` would add: its merge and its part in the sets.
  double OfferWorth(BotPlayer& player, const BotBoard& b, const std::string& kind) const;
  // The free board tile whose reach suits `kind` best; -1 when the board is full.
  int BestFreeTile(BotPlayer& player, const BotBoard& b, const std::string& kind);

  std::vector<Info> _info;
  double _average = 0.0;  // power of a board piece, on average
  int _onBoard = 0;
  // Per colour, which shapes stand on the board (bit per shape); per shape, which colours.
  std::vector<unsigned> _colourShapes;
  std::vector<unsigned> _shapeColours;
  // Road covered per tile and range, worked out once a run: ranges met so far, per tile.
  std::vector<float> _ranges;
  std::vector<std::vector<float>> _cover;  // [range][tile]
  int _refreshes = 0;                      // in this count-down
};

}  // namespace app
