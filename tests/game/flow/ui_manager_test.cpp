/*
 * Drives the UI through a FlowScene and checks which panels show and what their texts say.
 * PlayGame begins a count-down, Frames moves time on by 0.25 s of real time per frame, and the
 * count-down's end sets _playing and shows the stage panel. Count-down and result both wait in
 * game time, so the play speed and the pause change how many frames they take. Winning or losing
 * shows the result, and the lobby follows 3 s later.
 */
#include "game/flow/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/flow_scene.h"

namespace game::test {
namespace {

TEST(UIManagerScreens, CreationHidesTheCountDownAndResultAndShowsTheStoredBest) {
  FlowScene f({.storedHighestScore = 7});
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_topPlayPanel));
  EXPECT_EQ(f.ui->_topPlayText->text, "Top Stage : 7");
  EXPECT_EQ(f.scene->GetClock().TargetFrameRate(), 60);
  EXPECT_EQ(UIManager::_instance, f.ui);
}

TEST(UIManagerScreens, NothingStoredShowsZero) {
  FlowScene f;
  EXPECT_EQ(f.ui->_topPlayText->text, "Top Stage : 0");
}

TEST(UIManagerScreens, SellAreaAndShopControlAlternate) {
  FlowScene f;
  f.ui->ActiveSellPiece();
  EXPECT_TRUE(FlowScene::Shown(f.ui->_sellPieceObj));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_showPickerObj));
  f.ui->InactiveSellPiece();
  EXPECT_FALSE(FlowScene::Shown(f.ui->_sellPieceObj));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_showPickerObj));
}

// The count text after each frame of 0.25 s real time, until the stage starts.
std::vector<std::string> CountTexts(FlowScene& f, int frames) {
  std::vector<std::string> seen;
  // The limit on frames lets a count-down that never ends fail the comparison instead of hanging
  // the test.
  for (int i = 0; i < frames && !f.info->_playing; ++i) {
    f.Frames(1);
    // A hidden count panel means the count-down ended in this frame, which is recorded as "stage".
    seen.push_back(FlowScene::Shown(f.ui->_countPanel) ? f.ui->_countText->text : "stage");
  }
  return seen;
}

TEST(UIManagerCountDown, ShowsEachSecondForOneSecondOfGameTimeThenStartsTheStage) {
  FlowScene f({.readyCountSec = 3});
  f.info->PlayGame();
  // The first number is written inside PlayGame, before any frame has run.
  EXPECT_EQ(f.ui->_countText->text, "3");
  EXPECT_EQ(f.ui->_stageTitle->text, "1");
  EXPECT_FALSE(FlowScene::Shown(f.ui->_stagePanel));

  const std::vector<std::string> seen = CountTexts(f, 100);
  // Texts are read after each frame, so "3" is seen at 0.25, 0.5 and 0.75 s; the fourth frame
  // reaches 1 s and already shows "2". The twelfth reaches 3 s and starts the stage.
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "3", "3", "2", "2", "2", "2", "1", "1", "1", "1", "stage"}));
  EXPECT_TRUE(f.info->_playing);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_stagePanel));
}

TEST(UIManagerCountDown, TenSecondsAtSpeedTwoTakeFiveSecondsOfRealTime) {
  FlowScene f;
  f.info->PlayGame();
  f.info->OnClickedPlaySpeed();
  f.Frames(19);  // 4.75 s real, 9.5 s of game time
  EXPECT_FALSE(f.info->_playing);
  EXPECT_EQ(f.ui->_countText->text, "1");
  // The twentieth frame makes 5 s of real time, which at speed two is the full 10 s of the count.
  f.Frames(1);
  EXPECT_TRUE(f.info->_playing);
}

TEST(UIManagerCountDown, StandsStillWhilePaused) {
  FlowScene f;
  f.info->PlayGame();
  f.Frames(4);
  EXPECT_EQ(f.ui->_countText->text, "9");
  f.info->OnClickedPause();
  // 200 frames are 50 s of real time, far more than the 9 s left, so a count that ignored the
  // pause would have run out.
  f.Frames(200);
  EXPECT_EQ(f.ui->_countText->text, "9");
  EXPECT_FALSE(f.info->_playing);
  f.info->OnClickedPause();
  f.Frames(4);
  EXPECT_EQ(f.ui->_countText->text, "8");
}

TEST(UIManagerCountDown, ZeroOrLessSecondsStartsTheStageInsideTheCall) {
  for (const int sec : {0, -2}) {
    SCOPED_TRACE(testing::Message() << "_readyCountSec " << sec);
    FlowScene f({.readyCountSec = sec});
    f.info->PlayGame();
    // PlayGame set _playing false before the count-down; the stage started inside it.
    EXPECT_TRUE(f.info->_playing);
    EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));
    EXPECT_TRUE(FlowScene::Shown(f.ui->_stagePanel));
    // The text is written even when there is nothing to count, so it shows the raw value, "0" or
    // "-2".
    EXPECT_EQ(f.ui->_countText->text, std::to_string(sec));
    EXPECT_EQ(f.ui->_nextStagePanel->text, "Next Stage : 1");

    // The next stage's count-down also ends inside the call, so stage 2 is already playing when it
    // returns.
    f.info->ReadyNextState();
    EXPECT_EQ(f.info->_curStage, 2);
    EXPECT_TRUE(f.info->_playing);
    EXPECT_EQ(f.ui->_stageTitle->text, "2");
  }
}

TEST(UIManagerCountDown, SkipInTheFirstSecondStartsTheStageOnce) {
  FlowScene f;
  f.info->PlayGame();
  f.Frames(2);
  // Empties the list of played sounds, so that the check below sees only the click of the skip.
  f.Audio().TakePlayed();

  f.ui->OnClickedSkipCount();
  EXPECT_EQ(f.Audio().TakePlayed(), std::vector<std::string>{"Click"});
  EXPECT_TRUE(f.info->_playing);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_stagePanel));

  // Were the count-down still running, its end would start the stage again.
  f.info->_playing = false;
  // 60 frames are 15 s, past the end of the 10 s count; the text stays at "10" because the skip
  // came after 0.5 s, before the first change.
  f.Frames(60);
  EXPECT_FALSE(f.info->_playing);
  EXPECT_EQ(f.ui->_countText->text, "10");
}

TEST(UIManagerCountDown, SkipAfterTheCountDownEndedOnlyStartsTheStage) {
  FlowScene f({.readyCountSec = 1});
  f.info->PlayGame();
  // Four frames make the whole second, so the skip finds no count-down left to stop.
  f.Frames(4);
  ASSERT_TRUE(f.info->_playing);
  f.ui->OnClickedSkipCount();
  EXPECT_TRUE(f.info->_playing);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_stagePanel));
}

TEST(UIManagerResult, VictoryReturnsToTheLobbyAfterThreeSecondsOfGameTime) {
  FlowScene f({.readyCountSec = 0});
  f.info->PlayGame();
  f.info->ReadyNextState();
  // The first call moved on to stage 2; this one ends the run in victory instead of starting a
  // third stage.
  f.info->ReadyNextState();
  EXPECT_TRUE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_stagePanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));

  // 11 frames are 2.75 s, just short of the 3 s wait; the one after them completes it.
  f.Frames(11);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_TRUE(f.tiles->_waitTiles[0]->IsShown());
  f.Frames(1);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_playInfoPanel));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_playBtn));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_topPlayPanel));
  for (WaitTile* t : f.tiles->_waitTiles) EXPECT_FALSE(t->IsShown());
}

TEST(UIManagerResult, DefeatDuringACountDownStopsItBeforeItStartsAStage) {
  FlowScene f({.readyCountSec = 2});
  f.info->PlayGame();
  f.Frames(2);
  f.LoseRun();
  EXPECT_EQ(f.ui->_resultText->text, "Better Next Time");
  EXPECT_TRUE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));

  // Past the count-down's end and the 3 s of the result.
  f.Frames(16);
  EXPECT_FALSE(f.info->_playing);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_stagePanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_resultText));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_topPlayPanel));
}

TEST(UIManagerResult, OfferOpenedAndDeclinedWhileAtSpeedTwo) {
  FlowScene f({.readyCountSec = 0});
  f.info->PlayGame();
  f.info->OnClickedPlaySpeed();
  // Opening the offer stops game time, so nothing that waits in it can go on until the offer is
  // closed.
  f.info->SpendLife(10);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_FLOAT_EQ(f.TimeScale(), 0.0f);
  f.ui->CloseAdChange();
  // The defeat puts the speed back to 1; the lobby follows 3 s later.
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed1");
  // 12 frames give the 3 s only at speed 1; had the time scale stayed at 0, the lobby would never
  // come.
  f.Frames(12);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_topPlayPanel));
}

}  // namespace
}  // namespace game::test
