#include "game/pieces/sell_piece_manager.h"

#include <gtest/gtest.h>

#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

// The selling area is the open square of 1 unit each way around its centre: 1.0 off on either
// axis does not sell, 0.99 does.
TEST(SellPieceArea, TheAreaIsTheOpenSquareOfOneUnitAroundItsCentre) {
  PieceScene s;
  struct Case {
    float dx, dy;
    bool inside;
  };
  const Case cases[] = {
      {0.0f, 0.0f, true},   {0.99f, 0.0f, true},  {-0.99f, 0.99f, true}, {0.99f, -0.99f, true},
      {1.0f, 0.0f, false},  {-1.0f, 0.0f, false}, {0.0f, 1.0f, false},   {0.0f, -1.0f, false},
      {0.99f, 1.0f, false}, {1.0f, 0.99f, false}, {1.5f, 0.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.sell->CheckSellPiece({kSellX + c.dx, kSellY + c.dy, 5.0f}), c.inside) << c.dx << ", " << c.dy;
  EXPECT_FALSE(PieceScene::Shown(s.sellArea));
}

// A sale pays by the level of the piece's record, 3, 5 or 7 gold (nothing for another level),
// from the board and the bench alike; it frees the tile, takes the piece out of play and plays
// "SpendMoney" before the release's "PutPiece".
TEST(SellPieceSale, ASalePaysByLevelAndFreesTheTile) {
  struct Case {
    const char* kind;
    bool onBoard;
    int recordLevel;  // written over the record when not 0
    int paid;
  };
  const Case cases[] = {
      {"SpadeRed1", false, 0, 3},
      {"SpadeRed2", true, 0, 5},
      {"SpadeRed3", false, 0, 7},
      {"SpadeRed1", true, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.onBoard ? " on the board" : " on the bench"));
    PieceScene s;
    s.StartRun();
    if (c.recordLevel != 0)
      for (PieceData& d : s.data->_pieceDataList)
        if (d.PieceIdx == c.kind) d.Level = c.recordLevel;
    Piece* p = s.Place(c.kind, c.onBoard ? s.playTiles[6] : nullptr);
    Piece* other = s.Place("SpadeYellow1");
    Tile* tile = p->_curTile;
    Tile* otherTile = other->_curTile;
    s.Forget();
    const int gold = s.play->_curGold;
    s.Drag(p, {kSellX + 0.5f, kSellY - 0.5f, 0.0f});
    EXPECT_EQ(s.play->_curGold, gold + c.paid);
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    EXPECT_FALSE(tile->IsTaken());
    EXPECT_EQ(tile->PieceOnTile(), nullptr);
    EXPECT_EQ(s.InPlay(), Strings{"SpadeYellow1"});
    EXPECT_TRUE(PieceScene::RestsOn(other, otherTile));
    EXPECT_EQ(s.Sounds(), (Strings{"SpendMoney", "PutPiece"}));
    EXPECT_FALSE(s.pieces->_isHolding);
    EXPECT_FALSE(PieceScene::Shown(s.sellArea));
  }
}

// Selling one of three equal pieces withdraws their offer at once; the sold piece's copy is free
// for the next purchase, which offers the merge again.
TEST(SellPieceSale, SellingOneOfThreeEqualPiecesWithdrawsTheirOffer) {
  PieceScene s;
  s.StartRun();
  std::vector<Piece*> three;
  for (int i = 0; i < 3; ++i) three.push_back(s.Place("SpadeRed1"));
  ASSERT_TRUE(PieceScene::Shown(s.upgradePanel));
  s.Drag(three[1], {kSellX, kSellY, 0.0f});
  EXPECT_FALSE(PieceScene::Shown(s.upgradePanel));
  EXPECT_EQ(s.ShownUpgradeTickets(), 0u);
  EXPECT_EQ(s.Place("SpadeRed1"), three[1]);
  EXPECT_TRUE(PieceScene::RestsOn(three[1], s.waitTiles[1]));
  EXPECT_EQ(s.ShownUpgradeTickets(), 1u);
}

}  // namespace
}  // namespace game::piecetest
