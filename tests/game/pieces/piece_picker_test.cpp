#include <gtest/gtest.h>

#include <set>

#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

bool Open(const PiecePickerTicket* t) {
  return !t->_picked && PieceScene::Shown(t->_pickPanel) && !PieceScene::Shown(t->_pickedPanel);
}

bool Bought(const PiecePickerTicket* t) {
  return t->_picked && !PieceScene::Shown(t->_pickPanel) && PieceScene::Shown(t->_pickedPanel);
}

// The start of a run opens the shop and fills every ticket with the offer's level-1 sprite and its
// price; the close area closes it and shows the button that reopens it; the end of a run hides both.
TEST(PiecePickerShop, TheRunOpensAndFillsTheShopAndItsCloseAreaClosesIt) {
  PieceScene s;
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));
  s.showPickerBtn->SetActive(false);
  s.StartRun();
  EXPECT_TRUE(PieceScene::Shown(s.shopPanel));
  for (const PiecePickerTicket* t : s.shopTickets) {
    EXPECT_TRUE(Open(t));
    EXPECT_EQ(t->_pieceImage->sprite, "Piece/Level1/SpadeRed1");
    EXPECT_EQ(t->_goldText->text, "3");
  }

  s.scene->GetUI().QueuePointerDown(s.shutDowner);
  s.Frames();
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));
  EXPECT_TRUE(PieceScene::Shown(s.showPickerBtn));
  s.shop->OpenPickerPanel();
  EXPECT_TRUE(PieceScene::Shown(s.shopPanel));
  EXPECT_TRUE(PieceScene::Shown(s.showPickerBtn));

  s.play->Complete();
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));
  EXPECT_FALSE(PieceScene::Shown(s.showPickerBtn));
}

// Each ticket draws on its own from every record; a repeated index always offers its first record
// and that record's price.
TEST(PiecePickerShop, DrawsCoverEveryRecordAndARepeatedIndexOffersItsFirstRecord) {
  PieceScene s;
  s.data->_pickerItemDataList = {{"SpadeRed1", 3}, {"SpadeYellow1", 4}, {"SpadeRed1", 9}, {"SpadeBlue1", 5}};
  s.StartRun();
  std::set<std::string> offered;
  bool sameOnTwo = false;
  for (int i = 0; i < 100; ++i) {
    s.shop->RefreshPieceItem();
    std::set<std::string> thisDraw;
    for (const PiecePickerTicket* t : s.shopTickets) {
      ASSERT_NE(t->Offer(), nullptr);
      offered.insert(t->Offer()->PieceIdx + "/" + std::to_string(t->Offer()->Gold));
      thisDraw.insert(t->Offer()->PieceIdx);
      EXPECT_EQ(t->_goldText->text, std::to_string(t->Offer()->Gold));
      EXPECT_EQ(t->_pieceImage->sprite, "Piece/Level1/" + t->Offer()->PieceIdx);
    }
    sameOnTwo = sameOnTwo || thisDraw.size() < s.shopTickets.size();
  }
  EXPECT_EQ(offered, (std::set<std::string>{"SpadeRed1/3", "SpadeYellow1/4", "SpadeBlue1/5"}));
  EXPECT_TRUE(sameOnTwo);
}

// With exactly the price the purchase succeeds and leaves 0 gold; the piece takes the first free
// bench tile and the ticket shows its bought face, and ignores presses until the next draw.
TEST(PiecePickerShop, AnExactPricePurchaseLeavesNoGoldAndTheBoughtTicketIgnoresPresses) {
  PieceScene s;
  s.StartRun();
  s.Place("SpadeYellow1");
  s.Forget();
  s.play->_curGold = 3;
  s.Buy(1);
  EXPECT_EQ(s.play->_curGold, 0);
  EXPECT_EQ(s.Sounds(), Strings{"SpendMoney"});
  const Strings log = s.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "PiecePickerTicker - PickPiece() SpadeRed1"), log.end());
  EXPECT_EQ(s.InPlay(), (Strings{"SpadeYellow1", "SpadeRed1"}));
  EXPECT_TRUE(PieceScene::RestsOn(s.pieces->_curPieceList[1], s.waitTiles[1]));
  EXPECT_TRUE(Bought(s.shopTickets[1]));
  EXPECT_TRUE(Open(s.shopTickets[0]));

  s.play->_curGold = 10;
  s.Buy(1);
  EXPECT_TRUE(s.Sounds().empty());
  EXPECT_EQ(s.play->_curGold, 10);
  EXPECT_EQ(s.pieces->_curPieceList.size(), 2u);

  // The next draw opens it again.
  s.play->ReadyNextState();
  EXPECT_TRUE(Open(s.shopTickets[1]));
  s.Forget();
  s.Buy(1);
  EXPECT_EQ(s.Sounds(), Strings{"SpendMoney"});
  EXPECT_EQ(s.Count("SpadeRed1"), 2);
}

// A refused purchase plays "Click", charges nothing and leaves the offer open: too little gold, a
// full bench, and (mended) a pool with no free piece of the offered kind, which would otherwise
// take the gold for nothing.
TEST(PiecePickerShop, RefusedPurchasesClickAndChargeNothing) {
  struct Case {
    const char* what;
    int gold;
    int benchFill;        // pieces of another kind filling the bench from its first tile
    int sameKindOnBoard;  // pieces of the offered kind already in play
  };
  const Case cases[] = {
      {"one gold short", 2, 0, 0},
      {"a full bench", 50, 10, 0},
      {"every copy of the kind in play", 50, 3, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceScene s;
    s.StartRun();
    for (int i = 0; i < c.sameKindOnBoard; ++i) {
      Tile* where = i < 10 ? static_cast<Tile*>(s.playTiles[static_cast<std::size_t>(i)]) : nullptr;
      ASSERT_NE(s.Place("SpadeRed1", where), nullptr);
    }
    for (int i = 0; i < c.benchFill; ++i) ASSERT_NE(s.Place("SpadeYellow1"), nullptr);
    const Strings before = s.InPlay();
    s.Forget();
    s.play->_curGold = c.gold;
    s.Buy(0);
    EXPECT_EQ(s.Sounds(), Strings{"Click"});
    EXPECT_EQ(s.play->_curGold, c.gold);
    EXPECT_TRUE(Open(s.shopTickets[0]));
    EXPECT_EQ(s.InPlay(), before);
    EXPECT_TRUE(s.Log().empty());
  }
}

// A refresh costs 2 gold: with 1 nothing happens and nothing plays; with 2 it leaves 0 and draws
// every ticket again, bought ones included.
TEST(PiecePickerShop, ARefreshNeedsTwoGoldAndRedrawsEveryTicket) {
  PieceScene s;
  s.StartRun();
  s.play->_curGold = 4;
  s.Buy(2);
  ASSERT_TRUE(Bought(s.shopTickets[2]));
  for (PiecePickerTicket* t : s.shopTickets) t->_pieceImage->sprite.clear();
  s.Forget();

  s.play->_curGold = 1;
  s.shop->BuyRefresh();
  EXPECT_TRUE(s.Sounds().empty());
  EXPECT_EQ(s.play->_curGold, 1);
  EXPECT_TRUE(Bought(s.shopTickets[2]));
  for (const PiecePickerTicket* t : s.shopTickets) EXPECT_TRUE(t->_pieceImage->sprite.empty());

  s.play->_curGold = 2;
  s.shop->BuyRefresh();
  EXPECT_EQ(s.Sounds(), Strings{"Refresh"});
  EXPECT_EQ(s.play->_curGold, 0);
  for (const PiecePickerTicket* t : s.shopTickets) {
    EXPECT_TRUE(Open(t));
    EXPECT_EQ(t->_pieceImage->sprite, "Piece/Level1/SpadeRed1");
  }
}

// A press that leaves the ticket before its release buys nothing; a press released on the ticket
// buys.
TEST(PiecePickerShop, APressThatLeavesTheTicketBuysNothing) {
  PieceScene s;
  s.StartRun();
  s.Forget();
  engine::UISystem& ui = s.scene->GetUI();
  engine::GameObject* ticket = s.shopTickets[0]->gameObject();
  ui.QueuePointerDown(ticket);
  ui.QueuePointerExit(ticket);
  ui.QueuePointerUp(s.showPickerBtn);
  s.Frames();
  EXPECT_TRUE(s.pieces->_curPieceList.empty());
  EXPECT_TRUE(Open(s.shopTickets[0]));
  EXPECT_EQ(s.play->_curGold, 5);
  EXPECT_TRUE(s.Sounds().empty());

  s.Click(ticket);
  EXPECT_EQ(s.InPlay(), Strings{"SpadeRed1"});
  EXPECT_EQ(s.play->_curGold, 2);
  EXPECT_EQ(s.Sounds(), Strings{"SpendMoney"});
}

// Buying is not tied to the stage: the reopened shop sells during a stage too.
TEST(PiecePickerShop, TheReopenedShopSellsDuringAStage) {
  PieceScene s;
  s.StartRun();
  s.play->StartStage();
  EXPECT_FALSE(PieceScene::Shown(s.shopPanel));
  s.shop->OpenPickerPanel();
  s.Buy(0);
  EXPECT_EQ(s.InPlay(), Strings{"SpadeRed1"});
  EXPECT_EQ(s.play->_curGold, 2);
}

}  // namespace
}  // namespace game::piecetest
