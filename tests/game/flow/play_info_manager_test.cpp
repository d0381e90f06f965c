/*
 * Checks the rules of a run: its reset, rewards, victory and defeat, the stored best stage, the
 * one video offer per run, gold, and the speed and pause controls. The tests drive the managers
 * directly on a FlowScene and compare their fields with what the widgets, clock, store and log
 * show. A run goes through PlayGame, StartStage and then ReadyNextState at the end of each stage,
 * while SpendLife down to zero leads to the offer first and to defeat the next time. Log lines and
 * sounds pile up until taken, so a test empties them just before the step it examines.
 */
#include "game/flow/play_info_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/flow/flow_scene.h"

namespace game::test {
namespace {

// Matches a whole line, not a part of one.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A run in its first stage, on the default flow scene.
class PlayInfoManagerInStage : public ::testing::Test {
 protected:
  PlayInfoManagerInStage() {
    info.PlayGame();
    // Starts the stage directly instead of letting ten seconds of count down pass.
    info.StartStage();
  }
  FlowScene f;
  // Bound to the scene's manager, so it has to be declared after f.
  PlayInfoManager& info = *f.info;
};

TEST_F(PlayInfoManagerInStage, PlayGameResetsEveryValueOfTheLastRun) {
  // These calls move the run away from its starting values: speed 2, no lives, an open offer, less
  // gold and a later stage. A value PlayGame forgot would show below.
  info.OnClickedPlaySpeed();
  info.SpendLife(10);  // the offer: time scale 0, chance used
  info.SpendGold(5);
  info.ReadyNextState();

  info.PlayGame();
  EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel)) << "the last run's offer is taken away";
  EXPECT_EQ(info._curLife, 10);
  EXPECT_EQ(info._curStage, 1);
  EXPECT_EQ(info._curGold, 5);
  EXPECT_EQ(info._curPlaySpeed, 1);
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
  EXPECT_TRUE(info.AdChance());
  // The fixture had started a stage, but the new run is only at its count down.
  EXPECT_FALSE(info._playing);
  EXPECT_FALSE(info._finish);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed1");
  EXPECT_EQ(f.ui->_lifeValue->text, "10");
  EXPECT_EQ(f.ui->_goldValue->text, "5");
  EXPECT_FALSE(FlowScene::Shown(f.ui->_topPlayPanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_playBtn));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_playInfoPanel));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_EQ(f.ui->_nextStagePanel->text, "Next Stage : 1");
  for (WaitTile* t : f.tiles->_waitTiles) EXPECT_TRUE(t->IsShown());
}

TEST(PlayInfoManagerRun, PlayButtonPlaysItsSoundAndStartsTheRun) {
  FlowScene f;
  // Drops what the start of the scene played, which could otherwise be the first sound found
  // below.
  f.Audio().TakePlayed();
  f.inGame->OnClickedPlayBtn();
  const std::vector<std::string> played = f.Audio().TakePlayed();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "PlayBtn");
  EXPECT_EQ(f.info->_curLife, 10);
}

TEST(PlayInfoManagerRun, RunIsRefusedWhenTheTablesDidNotLoad) {
  FlowScene f({.tables = "broken_tables"});
  ASSERT_FALSE(f.data->Loaded());
  // Empties the log of what was written during the build, so that entry 0 is the refusal.
  f.scene->GetLog().Take();

  f.inGame->OnClickedPlayBtn();
  const std::vector<std::string> log = f.scene->GetLog().Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_NE(log[0].find("refused"), std::string::npos);
  // After the refusal come the load errors, complete, in order and with nothing behind them.
  EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), f.data->LoadErrors());
  // 0 and not 10: the refused run never set its starting values.
  EXPECT_EQ(f.info->_curLife, 0);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_topPlayPanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_playInfoPanel));
  // The lobby says why, in place of a play button that would do nothing.
  EXPECT_FALSE(FlowScene::Shown(f.ui->_playBtn));
  ASSERT_TRUE(FlowScene::Shown(f.ui->_dataErrorText));
  // Only the first error is expected in the text, so the broken tables must yield exactly one; a
  // second would add a line.
  EXPECT_EQ(f.ui->_dataErrorText->text,
            "The game data did not load; a run cannot start.\n" + f.data->LoadErrors().front());
}

TEST(PlayInfoManagerRun, TheLobbyListsTheFirstTableErrorsAndCountsTheRest) {
  FlowScene f;
  EXPECT_FALSE(FlowScene::Shown(f.ui->_dataErrorText));
  EXPECT_TRUE(FlowScene::Shown(f.ui->_playBtn));
  std::vector<std::string> errors;
  // Seven errors against a limit of five: 0 to 4 are listed and the other 7 - 5 = 2 are only
  // counted.
  for (int i = 0; i < 7; ++i) errors.push_back("PieceData[" + std::to_string(i) + "].Level: is missing");
  f.ui->ShowDataErrors(errors);
  EXPECT_EQ(f.ui->_dataErrorText->text,
            "The game data did not load; a run cannot start.\n"
            "PieceData[0].Level: is missing\nPieceData[1].Level: is missing\nPieceData[2].Level: is missing\n"
            "PieceData[3].Level: is missing\nPieceData[4].Level: is missing\n... and 2 more");
  EXPECT_FALSE(FlowScene::Shown(f.ui->_playBtn));
}

TEST_F(PlayInfoManagerInStage, StagePaysItsRewardAndPreparesTheNextCountDown) {
  EXPECT_TRUE(info._playing);

  // Called as at the end of the first wave. Stage 1 of the fixture tables pays 3, so 5 becomes 8,
  // and with a count down of ten seconds the next stage is not playing yet.
  info.ReadyNextState();
  EXPECT_EQ(info._curStage, 2);
  EXPECT_EQ(info._curGold, 5 + 3);
  EXPECT_EQ(f.ui->_goldValue->text, "8");
  EXPECT_FALSE(info._playing);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_EQ(f.ui->_nextStagePanel->text, "Next Stage : 2");
}

TEST(PlayInfoManagerRun, VictoryAfterTheLastStageStoresTheStageCount) {
  // With no count down, stage 2 starts inside the first ReadyNextState, so neither a frame nor a
  // StartStage call is needed.
  FlowScene f({.readyCountSec = 0});
  PlayInfoManager& info = *f.info;
  info.PlayGame();
  info.OnClickedPlaySpeed();
  info.ReadyNextState();
  // Emptied here, so "Complete" can only come from the call that ends the last stage.
  f.scene->GetLog().Take();
  info.ReadyNextState();  // after the wave of stage 2 of 2

  // The stage number runs one past the last of two stages. What is stored is the number cleared, 3
  // - 1 = 2, and the gold is 5 + 3 + 4 = 12.
  EXPECT_EQ(info._curStage, 3);
  EXPECT_EQ(info._curGold, 5 + 3 + 4);
  EXPECT_TRUE(Contains(f.scene->GetLog().Take(), "Complete"));
  EXPECT_EQ(f.Store().GetInt("HighestScore"), 2);
  EXPECT_EQ(f.ui->_topPlayText->text, "Top Stage : 2");
  EXPECT_EQ(f.ui->_resultText->text, "Winner!!!");
  // The run was played at speed 2; victory puts the number, the clock and the picture back to 1.
  EXPECT_EQ(info._curPlaySpeed, 1);
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed1");
  // A victory leaves both flags as they were.
  EXPECT_TRUE(info._playing);
  EXPECT_FALSE(info._finish);
}

TEST(PlayInfoManagerRun, VictoryKeepsABetterStoredResult) {
  FlowScene f({.readyCountSec = 0, .storedHighestScore = 5});
  f.info->PlayGame();
  f.info->ReadyNextState();
  f.info->ReadyNextState();
  // Two cleared stages are fewer than the stored 5, so the store and the lobby text both keep 5.
  EXPECT_EQ(f.Store().GetInt("HighestScore"), 5);
  EXPECT_EQ(f.ui->_topPlayText->text, "Top Stage : 5");
}

// A defeat counts stage - 1 stages as cleared. That is written when it is at least the stored
// value, so a tie is written too: stored 1 and lost in stage 2 refreshes the text, while stored 4
// stays and the text is left alone. Nothing stored behaves like a stored 0.
struct DefeatCase {
  int stored;      // -1: nothing stored
  int stage;       // stage in which the run is lost
  int expected;    // stored afterwards
  bool refreshed;  // the lobby's text is written again
};

class PlayInfoManagerDefeat : public ::testing::TestWithParam<DefeatCase> {};

TEST_P(PlayInfoManagerDefeat, StoresTheStagesClearedWhenBetter) {
  const DefeatCase c = GetParam();
  FlowScene f({.readyCountSec = 0, .storedHighestScore = c.stored});
  f.info->PlayGame();
  // Each call finishes one stage: no call for a defeat in stage 1, one for stage 2.
  for (int s = 1; s < c.stage; ++s) f.info->ReadyNextState();
  ASSERT_EQ(f.info->_curStage, c.stage);
  // A text the game never writes: if it is still there afterwards, the lobby text was not touched.
  f.ui->_topPlayText->text = "unchanged";

  f.LoseRun();
  EXPECT_TRUE(f.info->_finish);
  // Where nothing was stored before, an expected 0 alone could not be told from a default value.
  EXPECT_TRUE(f.Store().HasKey("HighestScore"));
  EXPECT_EQ(f.Store().GetInt("HighestScore"), c.expected);
  EXPECT_EQ(f.ui->_topPlayText->text,
            c.refreshed ? "Top Stage : " + std::to_string(c.expected) : std::string("unchanged"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayInfoManagerDefeat,
                         ::testing::Values(DefeatCase{-1, 1, 0, true},  // 0 written again, display refreshed
                                           DefeatCase{0, 1, 0, true}, DefeatCase{1, 1, 1, false},
                                           DefeatCase{0, 2, 1, true}, DefeatCase{1, 2, 1, true},
                                           DefeatCase{4, 2, 4, false}),
                         [](const ::testing::TestParamInfo<DefeatCase>& info) {
                           // Test names may not contain a minus sign, so -1 gets a word of its
                           // own. The last case becomes "Stored4LostInStage2".
                           const DefeatCase& c = info.param;
                           return (c.stored < 0 ? std::string("NothingStored")
                                                : "Stored" + std::to_string(c.stored)) +
                                  "LostInStage" + std::to_string(c.stage);
                         });

// A second game on the same prefs file changed the best stage after this one read it: the run's
// end compares with what the file holds then, not with the copy read at the start.
TEST(PlayInfoManagerDefeat, ComparesWithTheBestStageASecondGameStoredMeanwhile) {
  struct Case {
    const char* name;
    int readAtStart;  // what this game read
    int storedSince;  // what the other game stored since
    // The larger of this run's 2 and storedSince; readAtStart has no part in it.
    int expected;     // after a defeat in stage 3 (two stages cleared)
  };
  const Case cases[] = {
      {"reset there to 0", 10, 0, 2},
      {"raised there to 7", 1, 7, 7},
      {"reset there, then lower than this run", 10, 1, 2},
  };
  std::string pattern = (std::filesystem::temp_directory_path() / "ms-best-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer, and the pointer it returns
  // points into that same string.
  const std::filesystem::path dir = ::mkdtemp(pattern.data());
  const std::filesystem::path file = dir / "prefs.json";
  for (const Case& c : cases) {
    FlowScene f({.readyCountSec = 0});
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before Open reads it.
    std::ofstream(file) << "{\"HighestScore\": " << c.readAtStart << "}";
    ASSERT_TRUE(f.Store().Open(file).ok);
    // Changes the file after Open, while the store still holds what it read. In the first case
    // that copy says 10, and a comparison with it would wrongly keep 2 from being written.
    std::ofstream(file) << "{\"HighestScore\": " << c.storedSince << "}";
    f.info->PlayGame();
    // The two calls clear two stages, which makes this run's own result 2.
    f.info->ReadyNextState();
    f.info->ReadyNextState();
    f.LoseRun();
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // Reads the file itself and not the store's memory, since the other game sees only the file.
    // The search also depends on the store writing one space after the colon.
    EXPECT_NE(text.str().find("\"HighestScore\": " + std::to_string(c.expected)), std::string::npos)
        << c.name << ": " << text.str();
    // Written, and shown, only when this run did better.
    if (c.expected == 2) EXPECT_EQ(f.ui->_topPlayText->text, "Top Stage : 2") << c.name;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PlayInfoManagerInStage, FirstTimeAtZeroOffersTheVideoAndFreezesTime) {
  f.scene->GetLog().Take();

  // 10 - 9 leaves one life and no offer. Taking 3 more gives -2: the value is neither held at 0
  // nor shown as 0, and anything at or below zero opens the offer.
  info.SpendLife(9);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel));
  info.SpendLife(3);
  EXPECT_EQ(info._curLife, -2);
  EXPECT_EQ(f.ui->_lifeValue->text, "-2");
  EXPECT_TRUE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_FALSE(info.AdChance());
  EXPECT_FALSE(info._finish);
  EXPECT_FLOAT_EQ(f.TimeScale(), 0.0f);
  EXPECT_TRUE(Contains(f.scene->GetLog().Take(), "광고 찬스 화면"));

  const double before = f.scene->GetClock().Time();
  // Five real seconds at time scale 0 add nothing to the game time, so the two values can be
  // compared exactly.
  f.Frames(20);
  EXPECT_EQ(f.scene->GetClock().Time(), before);
}

TEST_F(PlayInfoManagerInStage, DecliningTheOfferEndsTheRun) {
  f.info->SpendLife(10);
  f.scene->GetLog().Take();
  f.Audio().TakePlayed();

  // No lives were added first, so they are still 0 when the offer closes. That ends the run, and
  // the defeat sets the clock going again.
  f.ui->CloseAdChange();
  EXPECT_EQ(f.Audio().TakePlayed().front(), "Click");
  EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_TRUE(f.info->_finish);
  EXPECT_TRUE(Contains(f.scene->GetLog().Take(), "Fail"));
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
  EXPECT_EQ(f.ui->_resultText->text, "Better Next Time");
}

// Two enemies arriving in one frame: the second loses its life while the offer is already up. The
// run waits for the answer instead of ending behind the offer.
TEST(PlayInfoManagerLives, LivesLostWhileTheOfferWaitsAreSettledByTheAnswer) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "declined");
    FlowScene f;
    PlayInfoManager& info = *f.info;
    info.PlayGame();
    info.StartStage();
    info.SpendLife(10);
    // Counted although the offer is up, so the lives go to -1, but it neither ends the run nor
    // opens a second offer.
    info.SpendLife(1);
    EXPECT_FALSE(info._finish);
    EXPECT_TRUE(FlowScene::Shown(f.ui->_adChancePanel));
    EXPECT_FLOAT_EQ(f.TimeScale(), 0.0f);
    EXPECT_EQ(info._curLife, -1);
    f.scene->GetLog().Take();

    // The reward has to come before the offer closes: -1 + 5 = 4 is above zero, so closing lets
    // the run go on. Closed first, the run would end with the lives still at -1.
    if (accept) info.AddLife(5);  // the video's reward, as the advertising manager gives it
    f.ui->CloseAdChange();
    const std::vector<std::string> log = f.scene->GetLog().Take();
    EXPECT_EQ(info._finish, !accept);
    // Declining logs a single "Fail": the life lost behind the offer must not end the run a second
    // time.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fail"), accept ? 0 : 1);
    EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel));
    if (accept) {
      EXPECT_EQ(info._curLife, 4);
      info.SpendLife(4);  // the next time at zero ends the run: the chance is used
      EXPECT_TRUE(info._finish);
    }
  }
}

// While the offer waits, the speed and pause controls do nothing: the game stays frozen, and the
// answer sets the time scale as it would have without them.
TEST(PlayInfoManagerLives, SpeedAndPauseAreInertWhileTheOfferWaits) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "declined");
    FlowScene f;
    PlayInfoManager& info = *f.info;
    info.PlayGame();
    // Speed 2 is chosen before the offer, so the checks can tell a kept choice from the default 1.
    info.OnClickedPlaySpeed();
    info.StartStage();
    info.SpendLife(10);
    f.Audio().TakePlayed();
    // If the controls worked, these four presses would cancel out and leave speed 2 and no pause,
    // as before. The time scale and the click sounds are what would give them away.
    info.OnClickedPlaySpeed();
    info.OnClickedPause();
    info.OnClickedPause();
    info.OnClickedPlaySpeed();
    EXPECT_FLOAT_EQ(f.TimeScale(), 0.0f);
    EXPECT_EQ(info._curPlaySpeed, 2);
    EXPECT_FALSE(info.Paused());
    EXPECT_TRUE(f.Audio().TakePlayed().empty()) << "an inert control makes no sound";

    if (accept) info.AddLife(5);
    f.ui->CloseAdChange();
    EXPECT_EQ(info._finish, !accept);
    EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);  // the reward's own step then sets the play speed
  }
}

// Victory reached while the offer is still up (the stage's end already under way) takes it away.
TEST_F(PlayInfoManagerInStage, AVictoryBehindTheOfferTakesItAway) {
  // The loop below ends the stages one by one until the log says "Complete", which takes two calls
  // with the fixture's two stages. It looks through Lines and not Take, so the log stays as it is
  // between the rounds.
  info.SpendLife(10);
  ASSERT_TRUE(FlowScene::Shown(f.ui->_adChancePanel));
  while (!Contains(f.scene->GetLog().Lines(), "Complete")) info.ReadyNextState();
  EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_FALSE(info.AdOfferOpen());
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
}

TEST_F(PlayInfoManagerInStage, SecondTimeAtZeroEndsTheRunWithoutAnOffer) {
  info.SpendLife(10);
  // The video's reward, as the advertising manager gives it.
  info.AddLife(5);
  // Closes with 5 lives in hand, so the run goes on instead of ending.
  f.ui->CloseAdChange();
  EXPECT_EQ(info._curLife, 5);
  EXPECT_FALSE(info._finish);
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);

  f.scene->GetLog().Take();
  // Brings the lives to 0 again. The chance went with the first offer, so this call ends the run
  // itself.
  info.SpendLife(5);
  EXPECT_TRUE(info._finish);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_TRUE(Contains(f.scene->GetLog().Take(), "Fail"));

  // The next run has its own offer.
  info.PlayGame();
  EXPECT_TRUE(info.AdChance());
  info.SpendLife(10);
  EXPECT_TRUE(FlowScene::Shown(f.ui->_adChancePanel));
  EXPECT_FALSE(info._finish);
}

TEST(PlayInfoManagerLives, StageCallsAfterADefeatChangeNothing) {
  FlowScene f({.readyCountSec = 0});
  PlayInfoManager& info = *f.info;
  info.PlayGame();
  f.LoseRun();
  ASSERT_TRUE(info._finish);
  // The value is remembered and not assumed: the test only claims that the two calls below leave
  // it alone.
  const bool playing = info._playing;

  // Once _finish is set both calls must do nothing: no next stage, no reward and no panel over the
  // result.
  info.ReadyNextState();
  info.StartStage();
  EXPECT_EQ(info._curStage, 1);
  EXPECT_EQ(info._curGold, 5);
  EXPECT_EQ(info._playing, playing);
  EXPECT_FALSE(FlowScene::Shown(f.ui->_countPanel));
  EXPECT_FALSE(FlowScene::Shown(f.ui->_stagePanel));
}

TEST(PlayInfoManagerGold, SpendsDownToZeroAndShowsEveryChange) {
  FlowScene f;
  f.info->PlayGame();
  // Spending the whole starting gold of 5 is allowed and ends at exactly 0.
  f.info->SpendGold(5);
  EXPECT_EQ(f.info->_curGold, 0);
  EXPECT_EQ(f.ui->_goldValue->text, "0");
  f.info->AddGold(7);
  EXPECT_EQ(f.ui->_goldValue->text, "7");
}

// Each step presses one control; the state after it is checked.
struct ToggleStep {
  const char* press;  // "speed" or "pause"
  float timeScale;
  int playSpeed;
  // The flag is separate from the clock: after pause and then speed it is still true while time
  // runs at 2.
  bool paused;
};

// All steps run on one scene, so each row starts from the state the row before it left.
void RunToggles(const std::vector<ToggleStep>& steps) {
  FlowScene f;
  f.info->PlayGame();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ToggleStep& s = steps[i];
    if (std::string(s.press) == "speed") {
      f.info->OnClickedPlaySpeed();
    } else {
      f.info->OnClickedPause();
    }
    SCOPED_TRACE(testing::Message() << "after step " << i << " (" << s.press << ")");
    EXPECT_FLOAT_EQ(f.TimeScale(), s.timeScale);
    EXPECT_EQ(f.info->_curPlaySpeed, s.playSpeed);
    EXPECT_EQ(f.info->Paused(), s.paused);
    EXPECT_EQ(f.ui->_playSpeedImage->sprite, s.playSpeed == 2 ? "UI/Speed2" : "UI/Speed1");
  }
}

TEST(PlayInfoManagerToggles, SpeedThenPause) {
  // Pausing remembers the speed: the clock goes from 2 to 0 and back to 2, and only the next speed
  // press returns it to 1.
  RunToggles({{"speed", 2, 2, false}, {"pause", 0, 2, true}, {"pause", 2, 2, false}, {"speed", 1, 1, false}});
}

TEST(PlayInfoManagerToggles, SpeedWhilePausedResumesAtOnceAndKeepsTheFlag) {
  // A speed press sets the clock but not the flag. The pause press after it therefore only clears
  // the flag and leaves the clock at 2; it takes one more press to stop time.
  RunToggles({{"pause", 0, 1, true},
              {"speed", 2, 2, true},
              {"pause", 2, 2, false},
              {"pause", 0, 2, true},
              {"speed", 1, 1, true},
              {"pause", 1, 1, false}});
}

TEST(PlayInfoManagerToggles, PauseLeftOnSurvivesIntoTheNextRun) {
  FlowScene f({.readyCountSec = 0});
  f.info->PlayGame();
  f.info->OnClickedPause();
  f.LoseRun();

  f.info->PlayGame();
  // A new run sets the clock back to 1 but leaves the pause flag alone, so the two disagree until
  // the button is pressed.
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
  EXPECT_TRUE(f.info->Paused());
  // The first press only clears the flag.
  f.info->OnClickedPause();
  EXPECT_FALSE(f.info->Paused());
  EXPECT_FLOAT_EQ(f.TimeScale(), 1.0f);
}

TEST(PlayInfoManagerToggles, SpeedImageClicksOnEveryCallAndSpeedThreeIsShown) {
  FlowScene f;
  f.Audio().TakePlayed();
  f.ui->PlaySpeed(3);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed3");
  // 0 and 4 lie outside the three pictures, so the sprite of speed 3 stays, yet both calls still
  // click.
  f.ui->PlaySpeed(0);
  f.ui->PlaySpeed(4);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed3");
  EXPECT_EQ(f.Audio().TakePlayed(), (std::vector<std::string>{"Click", "Click", "Click"}));
}

}  // namespace
}  // namespace game::test
