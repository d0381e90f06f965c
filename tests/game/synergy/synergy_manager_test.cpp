#include "game/synergy/synergy_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

using Flags = std::array<bool, SynergyManager::kSynergyCount>;
// Marker indexes.
constexpr int kRed = 0;
constexpr int kGreen = 4;
constexpr int kSpade = 6;

Flags Only(std::initializer_list<int> on) {
  Flags f{};
  for (int i : on) f[static_cast<std::size_t>(i)] = true;
  return f;
}

Flags Markers(const PieceScene& s) {
  Flags f{};
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = PieceScene::Shown(s.markers[i]);
  return f;
}

// Places the kinds on the next free play tiles, then those on the bench, and evaluates.
struct Layout {
  Strings board;
  Strings bench;
};
std::vector<Piece*> Arrange(PieceScene& s, const Layout& layout) {
  std::vector<Piece*> placed;
  for (const std::string& k : layout.board) {
    Tile* where = nullptr;
    for (PlayTile* t : s.playTiles)
      if (!t->IsTaken()) {
        where = t;
        break;
      }
    placed.push_back(s.Place(k, where));
  }
  for (const std::string& k : layout.bench) placed.push_back(s.Place(k));
  s.synergy->CheckSynergy(s.pieces->_curPieceList);
  return placed;
}

const Strings kRedSet{"SpadeRed1", "DiamondRed1", "HeartRed1", "CloverRed1"};
const Strings kSpadeSet{"SpadeRed1",    "SpadeYellow1", "SpadeBlue1",
                        "SpadePurple1", "SpadeGreen1",  "SpadeGrey1"};

Strings Plus(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Which sets the board makes: all four shapes of a color, or all six colors of a shape, on play
// tiles. Bench pieces never count, a kind counts once however many there are, and its level plays
// no part.
TEST(SynergyCheck, CompleteSetsOnTheBoardSwitchTheirSynergiesOn) {
  struct Case {
    const char* what;
    Layout layout;
    Flags on;
  };
  const Case cases[] = {
      {"the four Red shapes", {kRedSet, {}}, Only({kRed})},
      {"the six Spade colors", {kSpadeSet, {}}, Only({kSpade})},
      {"both sets sharing the Red Spade",
       {Plus(kSpadeSet, {"DiamondRed1", "HeartRed1", "CloverRed1"}), {}},
       Only({kRed, kSpade})},
      {"three Red shapes, the fourth on the bench",
       {{"SpadeRed1", "DiamondRed1", "HeartRed1"}, {"CloverRed1"}},
       Only({})},
      {"five Spade colors, the sixth on the bench",
       {{"SpadeRed1", "SpadeYellow1", "SpadeBlue1", "SpadePurple1", "SpadeGreen1"}, {"SpadeGrey1"}},
       Only({})},
      {"four Red pieces of three shapes",
       {{"SpadeRed1", "SpadeRed1", "DiamondRed1", "HeartRed1"}, {}},
       Only({})},
      {"the Red set with a level-3 and a doubled Spade",
       {{"SpadeRed3", "SpadeRed1", "DiamondRed1", "HeartRed1", "CloverRed1"}, {}},
       Only({kRed})},
      {"the Green set",
       {{"SpadeGreen1", "DiamondGreen1", "HeartGreen1", "CloverGreen1"}, {}},
       Only({kGreen})},
      {"nothing in play", {{}, {}}, Only({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    Arrange(s, c.layout);
    EXPECT_EQ(s.synergy->Flags(), c.on);
    EXPECT_EQ(Markers(s), c.on);
  }
}

// The multipliers: 1.2 for every piece of a color that is on, 1.5 for every piece of a shape that
// is on, their 32-bit product for a piece of both, 1.0 otherwise; bench pieces receive them too.
TEST(SynergyCheck, EveryPieceOfASetsShapeOrColorGetsItsMultiplierOnTheBenchToo) {
  PieceScene s;
  s.StartRun();
  const std::vector<Piece*> p =
      Arrange(s, {Plus(kSpadeSet, {"DiamondRed1", "HeartRed1", "CloverRed1", "HeartGreen1"}),
                  {"SpadeYellow1", "DiamondRed1", "DiamondGreen1"}});
  ASSERT_EQ(s.synergy->Flags(), Only({kRed, kSpade}));
  const float both = 1.5f * 1.2f;
  const float want[] = {both, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f,  // the Spades, the Red one first
                        1.2f, 1.2f, 1.2f, 1.0f,              // the other Reds, a Green Heart
                        1.5f, 1.2f, 1.0f};                   // on the bench
  ASSERT_EQ(p.size(), std::size(want));
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(PieceScene::Synergy(p[i]), want[i]) << p[i]->_pieceIdx;
}

// A record whose shape or color is none of the vocabulary's texts counts towards nothing and gets
// no bonus for that attribute; the other attribute still counts.
TEST(SynergyCheck, AnUnknownShapeOrColorCountsForNothing) {
  struct Case {
    const char* what;
    const char* kind;
    const char* shape;  // written over the record
    const char* color;
    Layout layout;
    Flags on;
    float oddBonus;  // the odd piece's multiplier; it is the last on the board
  };
  const Case cases[] = {
      {"a Clover spelt in lower case", "CloverRed1", "clover", "Red", {kRedSet, {}}, Only({}), 1.0f},
      {"a Grey spelt Gray", "SpadeGrey1", "Spade", "Gray", {Plus(kSpadeSet, {}), {}}, Only({}), 1.0f},
      {"a Star in a complete Red set",
       "HeartGreen1",
       "Star",
       "Red",
       {Plus(kRedSet, {"HeartGreen1"}), {}},
       Only({kRed}),
       1.2f},
      {"an odd color in a complete Spade set",
       "HeartGreen1",
       "Spade",
       "Pink",
       {Plus(kSpadeSet, {"HeartGreen1"}), {}},
       Only({kSpade}),
       1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    for (PieceData& d : s.data->_pieceDataList) {
      if (d.PieceIdx != c.kind) continue;
      d.Shape = c.shape;
      d.Color = c.color;
    }
    // In the first two cases the odd kind is part of the board set; move it to the end.
    Layout layout = c.layout;
    auto& board = layout.board;
    if (auto it = std::find(board.begin(), board.end(), c.kind); it != board.end()) {
      board.erase(it);
      board.push_back(c.kind);
    }
    const std::vector<Piece*> p = Arrange(s, layout);
    EXPECT_EQ(s.synergy->Flags(), c.on);
    EXPECT_EQ(Markers(s), c.on);
    EXPECT_EQ(PieceScene::Synergy(p.back()), c.oddBonus);
  }
}

// Selling the last Green Clover of a complete Green set switches it off at once: marker 4 hides
// and every Green piece is back to 1.0. Moving a set piece to the bench does the same, moving it
// back restores the set.
TEST(SynergyCheck, SellingOrBenchingAPieceOfASetSwitchesItOff) {
  PieceScene s;
  s.StartRun();
  const std::vector<Piece*> p =
      Arrange(s, {{"SpadeGreen1", "DiamondGreen1", "HeartGreen1", "CloverGreen1"}, {"HeartGreen1"}});
  ASSERT_TRUE(s.synergy->_greenSynergyOn);
  ASSERT_TRUE(PieceScene::Shown(s.markers[kGreen]));

  Tile* board = p[0]->_curTile;
  s.Drag(p[0], s.waitTiles[9]->Position());
  EXPECT_FALSE(s.synergy->_greenSynergyOn);
  s.Drag(p[0], board->Position());
  EXPECT_TRUE(s.synergy->_greenSynergyOn);
  EXPECT_FLOAT_EQ(PieceScene::Synergy(p[4]), 1.2f);

  s.Drag(p[3], {kSellX, kSellY, 0.0f});
  EXPECT_FALSE(p[3]->gameObject()->ActiveSelf());
  EXPECT_FALSE(s.synergy->_greenSynergyOn);
  EXPECT_EQ(Markers(s), Only({}));
  for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(PieceScene::Synergy(p[i]), 1.0f) << i;
}

// The reset at the start and end of a run hides the markers and clears the flags but leaves the
// pieces' multipliers; the markers are hidden from the start.
TEST(SynergyCheck, TheResetClearsFlagsAndMarkersAndKeepsTheMultipliers) {
  PieceScene s;
  EXPECT_EQ(Markers(s), Only({}));
  s.StartRun();
  const std::vector<Piece*> p = Arrange(s, {kRedSet, {}});
  ASSERT_EQ(Markers(s), Only({kRed}));
  s.play->Complete();
  EXPECT_EQ(s.synergy->Flags(), Only({}));
  EXPECT_EQ(Markers(s), Only({}));
  EXPECT_FLOAT_EQ(PieceScene::Synergy(p[0]), 1.2f);

  // An evaluation of no pieces changes nothing else either.
  s.synergy->CheckSynergy({});
  EXPECT_FLOAT_EQ(PieceScene::Synergy(p[0]), 1.2f);
  EXPECT_EQ(Markers(s), Only({}));
}

}  // namespace
}  // namespace game::piecetest
