#include "game/pieces/piece_manager.h"

#include <gtest/gtest.h>

#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

using engine::TouchPhase;
using engine::Vec3;

// The pool: 13 inactive copies of each template, in template order, each a piece of its kind.
TEST(PieceManagerPool, ThirteenInactiveCopiesOfEveryTemplateInTemplateOrder) {
  PieceScene s;
  const Strings& kinds = TemplateKinds();
  ASSERT_EQ(s.pieces->_pieceList.size(), kinds.size() * 13);
  for (std::size_t i = 0; i < s.pieces->_pieceList.size(); ++i) {
    const Piece* p = s.pieces->_pieceList[i];
    EXPECT_EQ(p->_pieceIdx, kinds[i / 13]) << i;
    EXPECT_FALSE(p->gameObject()->ActiveSelf()) << i;
    EXPECT_EQ(p->_tr, p->gameObject()) << i;
  }
  EXPECT_TRUE(s.pieces->_curPieceList.empty());
}

// A bought piece stands on the first free bench tile with its record, its sprite and its attack
// manager told of it; the 14th piece of one kind finds no free copy, and the checks run anyway.
TEST(PieceManagerPool, PlacingTakesTheFirstFreeCopyAndTheFourteenthOfAKindIsNotPlaced) {
  PieceScene s;
  s.StartRun();
  Piece* first = s.Place("SpadeRed2");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(PieceScene::RestsOn(first, s.waitTiles[0]));
  EXPECT_EQ(first, s.pieces->_pieceList[12 * 13]);
  EXPECT_EQ(first->_pieceData, s.data->GetPieceData("SpadeRed2"));
  EXPECT_EQ(first->_pieceAttackMgr->_piece, first);
  EXPECT_EQ(first->_pieceAnimMgr->GetPiece(), first);
  EXPECT_EQ(first->_pieceAnimMgr->_spriteRdr->sprite, "Piece/Level2/SpadeRed2");
  EXPECT_EQ(s.Log(), (Strings{"현재 피스 데이터 인덱스 :  SpadeRed2"}));

  for (int i = 1; i < 13; ++i) {
    Tile* where = i < 10 ? static_cast<Tile*>(s.playTiles[static_cast<std::size_t>(i - 1)]) : nullptr;
    ASSERT_NE(s.Place("SpadeRed2", where), nullptr) << i;
  }
  EXPECT_EQ(s.Count("SpadeRed2"), 13);
  // Three of a kind below level 3 are on offer; the failed placement still runs the checks, which
  // rebuild the offer, and the synergy check, which writes every multiplier again.
  s.upgradeTickets[0]->gameObject()->SetActive(false);
  first->_pieceAttackMgr->_synergy = 7.0f;
  EXPECT_EQ(s.Place("SpadeRed2"), nullptr);
  EXPECT_EQ(s.Count("SpadeRed2"), 13);
  EXPECT_EQ(s.pieces->_curPieceList.size(), 13u);
  EXPECT_TRUE(PieceScene::Shown(s.upgradeTickets[0]));
  EXPECT_FLOAT_EQ(PieceScene::Synergy(first), 1.0f);
  // A kind that has no template is never placed.
  EXPECT_EQ(s.Place("DiamondRed2"), nullptr);
}

// Presses that find no piece: empty ground and a tile's collider (not tagged "Piece"). Neither
// holds anything; the release that follows does nothing and plays nothing.
TEST(PieceManagerDrag, APressOffAPiecePicksNothingAndItsReleaseIsSilent) {
  struct Case {
    const char* what;
    float x, y;
  };
  for (const Case& c : {Case{"empty ground", kFarX, kFarY}, Case{"a free tile", 2.0f, 2.0f}}) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    Piece* p = s.Place("SpadeRed1");
    s.Forget();
    p->_pieceAttackMgr->_synergy = 7.0f;
    s.MouseDown(c.x, c.y);
    EXPECT_FALSE(s.pieces->_isHolding);
    EXPECT_EQ(s.pieces->_curPiece, nullptr);
    EXPECT_FALSE(PieceScene::Shown(s.sellArea));
    s.MouseMove(c.x + 0.5f, c.y);
    s.MouseUp(c.x + 0.5f, c.y);
    EXPECT_TRUE(PieceScene::RestsOn(p, s.waitTiles[0]));
    EXPECT_EQ(PieceScene::Sorting(p), kTemplateSorting);
    EXPECT_TRUE(s.Sounds().empty());
    // No synergy check ran either.
    EXPECT_FLOAT_EQ(PieceScene::Synergy(p), 7.0f);
  }
}

// A held piece is drawn above the others and follows the pointer at z = 0, and the selling area
// shows while it is held.
TEST(PieceManagerDrag, AHeldPieceFollowsThePointerAboveTheOthers) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.MouseDown(At(s.waitTiles[0]).x + 0.3f, At(s.waitTiles[0]).y - 0.3f);
  EXPECT_TRUE(s.pieces->_isHolding);
  EXPECT_EQ(s.pieces->_curPiece, p);
  EXPECT_EQ(PieceScene::Sorting(p), 10);
  EXPECT_TRUE(PieceScene::Shown(s.sellArea));
  EXPECT_FALSE(PieceScene::Shown(s.showPickerBtn));
  s.MouseMove(1.0f, 1.0f);
  const Vec3 at = p->_tr->Position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_NEAR(at.y, 1.0f, 1e-4f);
  EXPECT_EQ(at.z, 0.0f);
  // The tile stays taken by it while it is held.
  EXPECT_EQ(s.waitTiles[0]->PieceOnTile(), p);
  EXPECT_TRUE(s.Sounds().empty());
}

// Every release that does not move the piece puts it back on its own tile, plays "PutPiece",
// hides the selling area and re-runs the synergy check; the piece rests at sorting order 5 and the
// piece on the target tile does not move.
TEST(PieceManagerDrag, ReleasesThatReturnThePieceToItsOwnTile) {
  struct Case {
    const char* what;
    Strings kinds;  // placed on the bench in order; the first is held, from the first bench tile
    Vec3 to;
  };
  // The bench tiles W0 (-4, -2), W1 (-2, -2), W2 (0, -2).
  const Case cases[] = {
      {"on its own tile", {"SpadeRed1"}, {-3.5f, -1.4f, 0.0f}},
      {"farther than 1.2 from every tile", {"SpadeRed1"}, {kFarX, kFarY, 0.0f}},
      {"in reach of a free tile on one axis only", {"SpadeRed1"}, {-2.0f, -2.0f + 1.25f, 0.0f}},
      {"on a piece of another kind", {"SpadeRed1", "SpadeYellow1"}, {-2.0f, -2.0f, 0.0f}},
      {"on an equal piece with no third", {"SpadeRed1", "SpadeRed1"}, {-2.0f, -2.0f, 0.0f}},
      {"on an equal level-3 piece with a third",
       {"SpadeRed3", "SpadeRed3", "SpadeRed3"},
       {-2.0f, -2.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    std::vector<Piece*> placed;
    for (const std::string& k : c.kinds) placed.push_back(s.Place(k));
    Piece* held = placed[0];
    s.Forget();
    held->_pieceAttackMgr->_synergy = 7.0f;
    const int gold = s.play->_curGold;

    s.Drag(held, c.to);
    EXPECT_TRUE(PieceScene::RestsOn(held, s.waitTiles[0]));
    for (std::size_t i = 1; i < placed.size(); ++i)
      EXPECT_TRUE(PieceScene::RestsOn(placed[i], s.waitTiles[i]));
    EXPECT_EQ(PieceScene::Sorting(held), 5);
    EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
    EXPECT_FALSE(s.pieces->_isHolding);
    EXPECT_EQ(s.pieces->_curPiece, nullptr);
    EXPECT_FALSE(PieceScene::Shown(s.sellArea));
    EXPECT_TRUE(PieceScene::Shown(s.showPickerBtn));
    EXPECT_FLOAT_EQ(PieceScene::Synergy(held), 1.0f);
    EXPECT_EQ(s.InPlay(), c.kinds);
    EXPECT_EQ(s.play->_curGold, gold);
  }
}

// A release in reach of a free tile moves the piece there, whatever the tiles' kinds, and frees
// its old tile. When two tiles are in reach the first of `_tiles` decides, not the nearer one.
TEST(PieceManagerDrag, AReleaseInReachOfAFreeTileMovesThePieceToTheFirstInTiles) {
  struct Case {
    const char* what;
    bool reversed;  // `_tiles` in reverse order
    std::size_t wantPlay;
  };
  // (1.1, 2) is in reach of P2 (0, 2) and, nearer, of P3 (2, 2).
  for (const Case& c : {Case{"P2 first", false, 2}, Case{"P3 first", true, 3}}) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    if (c.reversed) std::reverse(s.pieces->_tiles.begin(), s.pieces->_tiles.end());
    Piece* p = s.Place("SpadeRed1");
    s.Drag(p, {1.1f, 2.0f, 0.0f});
    EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[c.wantPlay]));
    EXPECT_FALSE(s.waitTiles[0]->IsTaken());
    EXPECT_EQ(s.waitTiles[0]->PieceOnTile(), nullptr);
    EXPECT_EQ(PieceScene::Sorting(p), 5);
    EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
  }
}

TEST(PieceManagerDrag, APieceMovesBetweenBoardAndBenchBothWays) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.Drag(p, At(s.playTiles[4], 0.4f, -0.4f));
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[4]));
  s.Drag(p, At(s.playTiles[9]));
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[9]));
  s.Drag(p, At(s.waitTiles[7]));
  EXPECT_TRUE(PieceScene::RestsOn(p, s.waitTiles[7]));
  s.Drag(p, At(s.waitTiles[2]));
  EXPECT_TRUE(PieceScene::RestsOn(p, s.waitTiles[2]));
  for (const Tile* t : {static_cast<const Tile*>(s.playTiles[4]), static_cast<const Tile*>(s.playTiles[9]),
                        static_cast<const Tile*>(s.waitTiles[7]), static_cast<const Tile*>(s.waitTiles[0])})
    EXPECT_FALSE(t->IsTaken());
}

// The selling test follows the drop: a release in reach of a free tile and inside the selling
// area moves the piece to that tile and sells it from there.
TEST(PieceManagerDrag, AReleaseNearAFreeTileInsideTheSellingAreaMovesThenSells) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  Piece* other = s.Place("SpadeYellow1");
  s.Forget();
  const int gold = s.play->_curGold;
  // W7 (0, -4) is 1.1 away; the selling area's centre (0, -6) 0.9.
  s.Drag(p, {0.0f, -5.1f, 0.0f});
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
  EXPECT_EQ(p->_curTile, s.waitTiles[7]);
  EXPECT_FALSE(s.waitTiles[7]->IsTaken());
  EXPECT_FALSE(s.waitTiles[0]->IsTaken());
  EXPECT_EQ(s.play->_curGold, gold + 3);
  EXPECT_EQ(s.Sounds(), (Strings{"SpendMoney", "PutPiece"}));
  EXPECT_EQ(s.InPlay(), Strings{"SpadeYellow1"});
  EXPECT_TRUE(PieceScene::RestsOn(other, s.waitTiles[1]));
}

// The touch path writes its debug lines; the mouse path writes none.
TEST(PieceManagerDrag, TouchDragsWriteTheirDebugLinesAndMouseDragsNone) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.Forget();
  s.Touch(TouchPhase::Began, -4.0f, -2.0f);
  EXPECT_EQ(s.pieces->_curPiece, p);
  s.Touch(TouchPhase::Moved, 0.0f, 2.0f);
  s.Touch(TouchPhase::Stationary, 0.0f, 2.0f);
  s.Touch(TouchPhase::Ended, 0.0f, 2.0f);
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[2]));
  EXPECT_EQ(s.Log(), (Strings{"PieceManager Touching 1", "PieceManager Touching 2", "PieceManager Touching 5",
                              "SellPieceManager._instance.CheckSellPiece()2 : False"}));
  s.Frames(1);

  s.Touch(TouchPhase::Began, 0.0f, 2.0f);
  s.Touch(TouchPhase::Ended, kSellX, kSellY);
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
  const Strings log = s.Log();
  EXPECT_TRUE(Has(log, "SellPieceManager._instance.CheckSellPiece() 1: True"));
  EXPECT_FALSE(Has(log, "SellPieceManager._instance.CheckSellPiece()2 : False"));

  Piece* q = s.Place("SpadeRed1");
  s.Forget();
  s.Drag(q, At(s.playTiles[0]));
  s.Drag(q, {kSellX, kSellY, 0.0f});
  EXPECT_FALSE(q->gameObject()->ActiveSelf());
  EXPECT_TRUE(s.Log().empty());
}

// A touch the platform cancels leaves the hold: a later touch that moves drags the piece, and its
// release drops it where it ends.
TEST(PieceManagerDrag, ACancelledTouchLeavesTheHold) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.Forget();
  s.Touch(TouchPhase::Began, -4.0f, -2.0f);
  s.Touch(TouchPhase::Moved, 1.0f, 0.0f);
  s.Touch(TouchPhase::Canceled, 1.0f, 0.0f);
  s.Frames(2);
  EXPECT_TRUE(s.pieces->_isHolding);
  EXPECT_EQ(s.pieces->_curPiece, p);
  EXPECT_TRUE(PieceScene::Shown(s.sellArea));
  EXPECT_NEAR(p->_tr->Position().x, 1.0f, 1e-4f);
  EXPECT_TRUE(s.Sounds().empty());

  // A new touch on empty ground picks nothing, so the hold goes on.
  s.Touch(TouchPhase::Began, kFarX, kFarY);
  EXPECT_EQ(s.pieces->_curPiece, p);
  s.Touch(TouchPhase::Moved, 3.0f, 3.0f);
  EXPECT_NEAR(p->_tr->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(p->_tr->Position().y, 3.0f, 1e-4f);
  s.Touch(TouchPhase::Ended, 4.0f, 4.0f);
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[9]));
  EXPECT_EQ(s.Sounds(), Strings{"PutPiece"});
  EXPECT_FALSE(s.pieces->_isHolding);
}

// After a cancelled touch a new press on another piece takes that one up; the first stays where it
// was last moved, still drawn above the others, until it is picked up again.
TEST(PieceManagerDrag, APressOnAnotherPieceDuringAHoldTakesThatOneUp) {
  PieceScene s;
  s.StartRun();
  Piece* first = s.Place("SpadeRed1");
  Piece* second = s.Place("SpadeYellow1");
  s.Touch(TouchPhase::Began, -4.0f, -2.0f);
  s.Touch(TouchPhase::Moved, 1.0f, 0.0f);
  s.Touch(TouchPhase::Canceled, 1.0f, 0.0f);
  s.Frames(1);
  s.Touch(TouchPhase::Began, -2.0f, -2.0f);
  EXPECT_EQ(s.pieces->_curPiece, second);
  s.Touch(TouchPhase::Ended, 2.0f, 2.0f);
  EXPECT_TRUE(PieceScene::RestsOn(second, s.playTiles[3]));
  EXPECT_NEAR(first->_tr->Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(first->_tr->Position().z, 0.0f);
  EXPECT_EQ(PieceScene::Sorting(first), 10);
  EXPECT_EQ(s.waitTiles[0]->PieceOnTile(), first);
  s.Drag({1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f});
  EXPECT_TRUE(PieceScene::RestsOn(first, s.playTiles[2]));
  EXPECT_EQ(PieceScene::Sorting(first), 5);
}

// One-frame waits ignore the time scale: pieces can be dragged while the game is paused.
TEST(PieceManagerDrag, DraggingWorksWhileThePauseHoldsTime) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.play->OnClickedPause();
  ASSERT_EQ(s.scene->GetClock().TimeScale(), 0.0f);
  s.Drag(p, At(s.playTiles[0]));
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[0]));
}

// A hold in progress when the stage starts ends with the piece on its own tile and the selling
// area hidden; during the stage nothing can be picked up, and after it a move drags nothing until
// a new pick-up.
TEST(PieceManagerDrag, AStageStartEndsTheHoldAndInputDuringTheStageIsIgnored) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  Piece* q = s.Place("SpadeYellow1");
  s.MouseDown(-4.0f, -2.0f);
  s.MouseMove(1.0f, 1.0f);
  s.Forget();
  s.play->StartStage();
  EXPECT_TRUE(s.play->_playing);
  EXPECT_TRUE(PieceScene::RestsOn(p, s.waitTiles[0]));
  EXPECT_EQ(PieceScene::Sorting(p), 5);
  EXPECT_FALSE(s.pieces->_isHolding);
  EXPECT_EQ(s.pieces->_curPiece, nullptr);
  EXPECT_FALSE(PieceScene::Shown(s.sellArea));
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));

  // The button is still held: its moves during the stage and after it drag nothing, and its
  // release is silent.
  s.MouseMove(2.0f, 2.0f);
  s.play->ReadyNextState();
  EXPECT_FALSE(s.play->_playing);
  s.MouseMove(0.0f, 2.0f);
  s.MouseUp(0.0f, 2.0f);
  EXPECT_TRUE(PieceScene::RestsOn(p, s.waitTiles[0]));
  EXPECT_TRUE(s.Sounds().empty());
  s.Drag(p, {0.0f, 2.0f, 0.0f});
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[2]));

  // During a stage a press on a piece picks nothing.
  s.play->StartStage();
  s.Forget();
  s.MouseDown(-2.0f, -2.0f);
  EXPECT_FALSE(s.pieces->_isHolding);
  s.MouseMove(2.0f, 2.0f);
  s.MouseUp(2.0f, 2.0f);
  EXPECT_TRUE(PieceScene::RestsOn(q, s.waitTiles[1]));
  EXPECT_TRUE(s.Sounds().empty());
}

// At the end of a run the bench pieces leave and the board pieces stay, and the drag stops; the
// next run removes them all and frees every tile.
TEST(PieceManagerRun, TheEndOfARunHidesTheBenchPiecesAndTheNextRunRemovesAll) {
  PieceScene s;
  s.StartRun();
  Piece* board = s.Place("SpadeRed1", s.playTiles[0]);
  Piece* bench = s.Place("SpadeYellow1");
  s.play->Complete();
  EXPECT_TRUE(board->gameObject()->ActiveSelf());
  EXPECT_FALSE(bench->gameObject()->ActiveSelf());
  EXPECT_EQ(s.pieces->_curPieceList.size(), 2u);
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));
  EXPECT_FALSE(PieceScene::Shown(s.showPickerBtn));
  s.Forget();
  s.Drag(board, At(s.playTiles[1]));
  EXPECT_TRUE(PieceScene::RestsOn(board, s.playTiles[0]));
  EXPECT_TRUE(s.Sounds().empty());

  s.StartRun();
  EXPECT_FALSE(board->gameObject()->ActiveSelf());
  EXPECT_TRUE(s.pieces->_curPieceList.empty());
  for (const Tile* t : s.pieces->_tiles) EXPECT_FALSE(t->IsTaken());
  // And the drag works again.
  Piece* again = s.Place("SpadeRed1");
  s.Drag(again, At(s.playTiles[3]));
  EXPECT_TRUE(PieceScene::RestsOn(again, s.playTiles[3]));
}

}  // namespace
}  // namespace game::piecetest
