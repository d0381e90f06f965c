#include "game/pieces/piece_upgrade_manager.h"

#include <gtest/gtest.h>

#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

using engine::Vec3;

void PressTicket(PieceScene& s, std::size_t i) {
  s.scene->GetUI().QueuePointerDown(s.upgradeTickets[i]->gameObject());
  s.scene->GetUI().QueuePointerUp(s.upgradeTickets[i]->gameObject());
  s.Frames();
}

// Two equal pieces give no offer; the third shows the panel with one ticket, whose image is the
// merged kind's next-level sprite: "Piece/Level2/" for a level-1 kind, "Piece/Level3/" for level 2.
// Three level-3 pieces give none.
TEST(PieceUpgradeOffer, TheThirdEqualPieceOffersOneTicketWithTheNextLevelSprite) {
  struct Case {
    const char* kind;
    const char* sprite;  // null: no offer
  };
  for (const Case& c : {Case{"SpadeRed1", "Piece/Level2/SpadeRed2"},
                        Case{"SpadeRed2", "Piece/Level3/SpadeRed3"}, Case{"SpadeRed3", nullptr}}) {
    SCOPED_TRACE(c.kind);
    PieceScene s;
    s.StartRun();
    EXPECT_FALSE(PieceScene::Shown(s.upgradePanel));
    s.Place(c.kind);
    s.Place(c.kind);
    EXPECT_FALSE(PieceScene::Shown(s.upgradePanel));
    EXPECT_EQ(s.ShownUpgradeTickets(), 0u);
    s.Forget();
    s.Place(c.kind);
    if (!c.sprite) {
      EXPECT_FALSE(PieceScene::Shown(s.upgradePanel));
      EXPECT_EQ(s.ShownUpgradeTickets(), 0u);
      EXPECT_TRUE(s.upgrade->_pieceCountList.empty());
      continue;
    }
    EXPECT_TRUE(PieceScene::Shown(s.upgradePanel));
    EXPECT_EQ(s.ShownUpgradeTickets(), 1u);
    EXPECT_TRUE(s.upgradeTickets[0]->_isUsing);
    EXPECT_EQ(s.upgradeTickets[0]->_pieceImage->sprite, c.sprite);
    EXPECT_TRUE(Has(s.Log(), "AutoUpgradeTicket -ActiveAutoUpgradeTiket 호출 UpgradeTicket0"));
    ASSERT_EQ(s.upgrade->_pieceCountList.size(), 1u);
    EXPECT_EQ(s.upgrade->_pieceCountList[0].Count, 3);
  }
}

// Where a ticket's merge lands: on the first of the three on the board, else on the tile of the
// earliest placed, wherever that piece stands when the ticket is pressed. The merged piece is
// appended to the pieces in play and the three tiles are freed.
TEST(PieceUpgradeOffer, ATicketMergeLandsOnTheBoardPieceElseOnTheEarliestPlaced) {
  struct Case {
    const char* what;
    // Moves made after the first two pieces are bought (before the third) or after the offer:
    // from the bench tile of piece i to a tile.
    int moveBefore;  // index of the piece moved before the third is bought, or -1
    bool beforeToBoard;
    int moveAfter;  // index of the piece moved after the offer, or -1
    bool wantBoard;
    std::size_t wantTile;  // index in playTiles or waitTiles
  };
  const Case cases[] = {
      {"the second on the board", 1, true, -1, true, 0},
      {"all on the bench, the earliest moved along the bench", 0, false, -1, false, 5},
      {"the standard piece moved after the offer", -1, false, 0, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    std::vector<Piece*> three{s.Place("SpadeRed1"), s.Place("SpadeRed1")};
    if (c.moveBefore >= 0) {
      Tile* to = c.beforeToBoard ? static_cast<Tile*>(s.playTiles[0]) : static_cast<Tile*>(s.waitTiles[5]);
      s.Drag(three[static_cast<std::size_t>(c.moveBefore)], At(to));
    }
    Piece* other = s.Place("SpadeYellow1");
    three.push_back(s.Place("SpadeRed1"));
    if (c.moveAfter >= 0) s.Drag(three[static_cast<std::size_t>(c.moveAfter)], At(s.playTiles[4]));
    const std::vector<Tile*> oldTiles{three[0]->_curTile, three[1]->_curTile, three[2]->_curTile};
    s.Forget();

    PressTicket(s, 0);
    ASSERT_EQ(s.InPlay(), (Strings{"SpadeYellow1", "SpadeRed2"}));
    Piece* merged = s.pieces->_curPieceList[1];
    Tile* want = c.wantBoard ? static_cast<Tile*>(s.playTiles[c.wantTile])
                             : static_cast<Tile*>(s.waitTiles[c.wantTile]);
    EXPECT_TRUE(PieceScene::RestsOn(merged, want));
    for (const Piece* p : three) EXPECT_FALSE(p->gameObject()->ActiveSelf());
    for (const Tile* t : oldTiles) {
      if (t != want) EXPECT_FALSE(t->IsTaken());
    }
    EXPECT_TRUE(PieceScene::RestsOn(other, other->_curTile));
    EXPECT_TRUE(Has(s.Log(), "PieceManager if (_pIdx.Equals(_pieces[i]._pieceIdx)) SpadeRed2"));
    EXPECT_TRUE(s.Sounds().empty());
    EXPECT_FALSE(PieceScene::Shown(s.upgradePanel));
    EXPECT_EQ(s.ShownUpgradeTickets(), 0u);
  }
}

// Five or six equal pieces give one offer, which merges the three placed first; the check that
// follows offers the rest again only when three or more are left.
TEST(PieceUpgradeOffer, FiveOrSixEqualPiecesGiveOneOfferThatMergesTheEarliestThree) {
  for (int n : {5, 6}) {
    SCOPED_TRACE(n);
    PieceScene s;
    s.StartRun();
    std::vector<Piece*> placed;
    for (int i = 0; i < n; ++i) placed.push_back(s.Place("SpadeRed1"));
    EXPECT_EQ(s.ShownUpgradeTickets(), 1u);
    PressTicket(s, 0);
    EXPECT_EQ(s.Count("SpadeRed1"), n - 3);
    EXPECT_EQ(s.Count("SpadeRed2"), 1);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(placed[static_cast<std::size_t>(i)]->gameObject()->ActiveSelf(), i >= 3) << i;
    EXPECT_TRUE(PieceScene::RestsOn(s.pieces->_curPieceList.back(), s.waitTiles[0]));
    EXPECT_EQ(PieceScene::Shown(s.upgradePanel), n == 6);
    EXPECT_EQ(s.ShownUpgradeTickets(), n == 6 ? 1u : 0u);
  }
}

// Offers fill the ticket slots in the order in which their kinds first appear; a kind beyond the
// last slot gets none, and each ticket merges its own kind.
TEST(PieceUpgradeOffer, OffersFillTheSlotsInTheOrderTheKindsFirstAppear) {
  PieceScene s;
  s.StartRun();
  const Strings kinds{"SpadeBlue1", "SpadeRed1", "SpadePurple1", "SpadeYellow1"};
  std::size_t placed = 0;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& k : kinds) {
      Tile* where = placed < 8 ? static_cast<Tile*>(s.playTiles[placed]) : nullptr;
      ASSERT_NE(s.Place(k, where), nullptr);
      ++placed;
    }
  }
  EXPECT_EQ(s.ShownUpgradeTickets(), 3u);
  ASSERT_EQ(s.upgrade->_pieceCountList.size(), 4u);
  EXPECT_EQ(s.upgradeTickets[0]->_pieceImage->sprite, "Piece/Level2/SpadeBlue2");
  EXPECT_EQ(s.upgradeTickets[1]->_pieceImage->sprite, "Piece/Level2/SpadeRed2");
  EXPECT_EQ(s.upgradeTickets[2]->_pieceImage->sprite, "Piece/Level2/SpadePurple2");

  PressTicket(s, 1);
  EXPECT_EQ(s.Count("SpadeRed1"), 0);
  EXPECT_EQ(s.Count("SpadeRed2"), 1);
  // The check after the merge gives the freed slot to the kind left out before.
  EXPECT_EQ(s.ShownUpgradeTickets(), 3u);
  EXPECT_EQ(s.upgradeTickets[2]->_pieceImage->sprite, "Piece/Level2/SpadeYellow2");
}

// During a stage a ticket does nothing; between stages again it merges.
TEST(PieceUpgradeOffer, ATicketPressedDuringAStageDoesNothing) {
  PieceScene s;
  s.StartRun();
  for (int i = 0; i < 3; ++i) s.Place("SpadeRed1");
  s.play->StartStage();
  s.Forget();
  PressTicket(s, 0);
  EXPECT_EQ(s.Count("SpadeRed1"), 3);
  EXPECT_TRUE(s.Sounds().empty());
  s.play->ReadyNextState();
  // The offer stays as the last check left it.
  EXPECT_TRUE(PieceScene::Shown(s.upgradeTickets[0]));
  PressTicket(s, 0);
  EXPECT_EQ(s.InPlay(), Strings{"SpadeRed2"});
}

// A drop on an equal piece while a third is in play merges the target, the held piece and the
// first other equal piece in placing order; the merged piece lands on the target's tile.
TEST(PieceUpgradeDrag, ADropOnAnEqualPieceWithAThirdMergesOnTheTargetsTile) {
  struct Case {
    const char* what;
    bool targetOnBoard;
  };
  for (const Case& c : {Case{"on the bench", false}, Case{"on the board", true}}) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    Piece* a = s.Place("SpadeRed1");
    Piece* b = s.Place("SpadeRed1", c.targetOnBoard ? s.playTiles[7] : nullptr);
    Piece* third = s.Place("SpadeRed1");
    Piece* fourth = s.Place("SpadeRed1");
    Tile* target = b->_curTile;
    s.Forget();
    s.Drag(fourth, At(target));
    EXPECT_EQ(s.InPlay(), (Strings{"SpadeRed1", "SpadeRed2"}));
    EXPECT_EQ(s.pieces->_curPieceList[0], third);
    Piece* merged = s.pieces->_curPieceList[1];
    EXPECT_TRUE(PieceScene::RestsOn(merged, target));
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(a->_curTile->IsTaken());
    EXPECT_FALSE(fourth->_curTile->IsTaken());
    EXPECT_TRUE(PieceScene::RestsOn(third, third->_curTile));
    EXPECT_EQ(PieceScene::Sorting(merged), kTemplateSorting);
    EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
    EXPECT_FALSE(s.pieces->_isHolding);
    EXPECT_FALSE(PieceScene::Shown(s.sellArea));
    // One piece of the kind is left: the offer is gone.
    EXPECT_EQ(s.ShownUpgradeTickets(), 0u);
  }
}

// A drop that merges inside the selling area sells nothing: the held piece has left play, and the
// merged piece was not the one held.
TEST(PieceUpgradeDrag, AMergeDroppedInsideTheSellingAreaSellsNothing) {
  PieceScene s;
  s.StartRun();
  std::vector<Piece*> three;
  for (int i = 0; i < 3; ++i) three.push_back(s.Place("SpadeRed1"));
  s.Drag(three[0], At(s.waitTiles[7]));
  ASSERT_TRUE(PieceScene::RestsOn(three[0], s.waitTiles[7]));
  const int gold = s.play->_curGold;
  s.Forget();
  // W7 (0, -4) is in reach of (0, -5.1), which lies inside the selling area.
  s.Drag(three[2], {0.0f, -5.1f, 0.0f});
  EXPECT_EQ(s.InPlay(), Strings{"SpadeRed2"});
  EXPECT_TRUE(PieceScene::RestsOn(s.pieces->_curPieceList[0], s.waitTiles[7]));
  EXPECT_EQ(s.play->_curGold, gold);
  EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
}

// A ticket pressed while one of its pieces is held (the driver can do it; a finger or the mouse
// cannot) merges; the release then leaves the merged piece and the tiles as the merge left them.
TEST(PieceUpgradeOffer, ATicketMergeDuringAHoldLeavesTheBoardSound) {
  PieceScene s;
  s.StartRun();
  std::vector<Piece*> three;
  for (int i = 0; i < 3; ++i) three.push_back(s.Place("SpadeRed1"));
  s.MouseDown(-4.0f, -2.0f);
  s.MouseMove(1.0f, 1.0f);
  ASSERT_EQ(s.pieces->_curPiece, three[0]);
  PressTicket(s, 0);
  ASSERT_EQ(s.InPlay(), Strings{"SpadeRed2"});
  Piece* merged = s.pieces->_curPieceList[0];
  const int gold = s.play->_curGold;
  s.Forget();
  s.MouseUp(kSellX, kSellY);
  EXPECT_EQ(s.InPlay(), Strings{"SpadeRed2"});
  EXPECT_TRUE(PieceScene::RestsOn(merged, s.waitTiles[0]));
  EXPECT_FALSE(three[0]->gameObject()->ActiveSelf());
  for (std::size_t i : {1u, 2u}) EXPECT_FALSE(s.waitTiles[i]->IsTaken());
  EXPECT_EQ(s.play->_curGold, gold);
  EXPECT_FALSE(s.pieces->_isHolding);
  EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
  EXPECT_FALSE(PieceScene::Shown(s.sellArea));

  // The same when the stage starts during such a hold; the tile of the held piece stays free.
  for (int i = 0; i < 3; ++i) three[i] = s.Place("SpadeRed1");
  s.MouseDown(three[2]->_tr->Position().x, three[2]->_tr->Position().y);
  ASSERT_EQ(s.pieces->_curPiece, three[2]);
  Tile* heldTile = three[2]->_curTile;
  PressTicket(s, 0);
  s.play->StartStage();
  EXPECT_FALSE(s.pieces->_isHolding);
  EXPECT_FALSE(heldTile->IsTaken());
  EXPECT_EQ(s.Count("SpadeRed2"), 2);
  for (const Piece* p : s.pieces->_curPieceList) EXPECT_TRUE(PieceScene::RestsOn(p, p->_curTile));
}

// A merge needs a free piece of the merged kind. When there is none (the kind has no template,
// all 13 copies are in play, or the record names no kind) nothing merges: a drop returns the held
// piece to its tile, and a ticket plays "Click" and keeps its offer.
TEST(PieceUpgradeNoMergedPiece, NothingMergesWhenTheMergedPieceCannotBePlaced) {
  struct Case {
    const char* what;
    const char* kind;
    int nextInPlay;          // copies of the merged kind placed on the board first
    const char* renameNext;  // a NextPiece written over the kind's record, or null
  };
  const Case cases[] = {
      {"the merged kind has no template", "DiamondRed1", 0, nullptr},
      {"every copy of the merged kind is in play", "SpadeRed1", 13, nullptr},
      {"the record names no kind", "SpadeRed1", 0, "Nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    if (c.renameNext)
      for (PieceData& d : s.data->_pieceDataList)
        if (d.PieceIdx == c.kind) d.NextPiece = c.renameNext;
    std::vector<Piece*> three;
    for (int i = 0; i < 3; ++i) three.push_back(s.Place(c.kind));
    for (int i = 0; i < c.nextInPlay; ++i) {
      Tile* where = i < 10 ? static_cast<Tile*>(s.playTiles[static_cast<std::size_t>(i)]) : nullptr;
      ASSERT_NE(s.Place("SpadeRed2", where), nullptr);
    }
    const Strings before = s.InPlay();
    ASSERT_TRUE(PieceScene::Shown(s.upgradeTickets[0]));
    s.Forget();

    s.Drag(three[2], At(three[0]->_curTile));
    EXPECT_EQ(s.InPlay(), before);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(PieceScene::RestsOn(three[i], s.waitTiles[i]));
    EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});

    PressTicket(s, 0);
    EXPECT_EQ(s.InPlay(), before);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(PieceScene::RestsOn(three[i], s.waitTiles[i]));
    EXPECT_EQ(s.Sounds(), Strings{"Click"});
    EXPECT_TRUE(PieceScene::Shown(s.upgradeTickets[0]));
    EXPECT_TRUE(s.upgradeTickets[0]->_isUsing);
  }
}

}  // namespace
}  // namespace game::piecetest
