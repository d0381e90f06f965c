// The four modes through the real binary: a run of each from the lobby's choice, each mode's best
// kept apart, the choice remembered across a restart, the saved run and the recordings carrying
// their mode, and a mode whose table is broken kept from starting with the error named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The "modes" tables: a campaign of two one-coal stages; Hard's two stages of six coal each;
// Endless's stages of four coal at twice their hit points, a cluster every fifth stage.
class DriverModes : public testsupport::DriverTest {
 protected:
  std::vector<json> Run(const std::string& script, const std::string& options = "") {
    return Play(script, "--seed 3 " + Data("modes") + " " + options);
  }

  json Stored() const {
    std::ifstream in(Prefs());
    return json::parse(in);
  }

  static std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }
};

// Each stage waited out with no piece on the board: every enemy arrives and costs a life.
constexpr const char* kWaitOutFourStages =
    "play\nskip\nseconds 4\nskip\nseconds 4\nskip\nseconds 4\nskip\nseconds 4\ndump\n"
    "ad decline\nseconds 4\ndump\n";

TEST_F(DriverModes, ARunInEachModePlaysItsOwnStagesAndKeepsItsOwnBest) {
  const struct {
    const char* mode;
    const char* result;  // after the stages are waited out
    int stageReached;
    const char* bestKey;
    int best;
    const char* lobbyText;
  } cases[] = {
      // Two stages of one coal each: won with 8 lives.
      {"normal", "Winner!!!", 3, "HighestScore", 2, "Top Stage : 2"},
      // Six coal a stage: the second takes the last lives, the offer is declined.
      {"hard", "Better Next Time", 2, "HighestScoreHard", 1, "Hard, top stage : 1"},
      // The campaign, then generated stages of four: lost at stage 4, its score the stage reached.
      {"endless", "Better Next Time", 4, "HighestScoreEndless", 4, "Endless, top stage : 4"},
      // The campaign's tables on the day's seed; its best is that day's.
      {"daily", "Winner!!!", 3, "HighestScoreDaily2026-03-14", 2, "Daily 2026-03-14 : 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove(Prefs());
    ForgetSavedRun();
    const std::vector<json> d =
        Run(std::string("mode ") + c.mode + "\n" + kWaitOutFourStages, "--date 2026-03-14");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]["run"]["mode"], c.mode);
    EXPECT_EQ(d[1]["run"]["stage"], c.stageReached);
    EXPECT_EQ(d[1]["ui"]["lobby"], true);
    EXPECT_EQ(d[1]["ui"]["topStageText"], c.lobbyText);
    EXPECT_EQ(d[1]["run"]["date"], std::string(c.mode) == "daily" ? json("2026-03-14") : json(nullptr));
    const json stored = Stored();
    EXPECT_EQ(stored[c.bestKey], c.best);
    // The campaign's best is only ever the campaign's.
    if (std::string(c.mode) != "normal") EXPECT_FALSE(stored.contains("HighestScore"));
  }
}

// The settings' reset clears the best the lobby shows: the chosen mode's, no other.
TEST_F(DriverModes, ResettingTheBestStageResetsTheChosenModesOnly) {
  std::ofstream(Prefs()) << R"({"HighestScore": 12, "HighestScoreHard": 7})";
  const std::vector<json> d =
      Run("mode hard\nsettings open\nsettings reset\nsettings reset-yes\nsettings close\ndump\nmode "
          "normal\ndump\n");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["ui"]["topStageText"], "Hard, top stage : 0");
  EXPECT_EQ(d[1]["ui"]["topStageText"], "Top Stage : 12");
  EXPECT_EQ(Stored()["HighestScoreHard"], 0);
  EXPECT_EQ(Stored()["HighestScore"], 12);
}

TEST_F(DriverModes, EndlessWavesBeyondTheCampaignAreGeneratedTougher) {
  // Stage 3 is the first generated one: four coal of 30 hit points at twice that.
  const std::vector<json> d =
      Run("mode endless\nplay\nskip\nseconds 4\nskip\nseconds 4\nskip\nseconds 0.6\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["run"]["stage"], 3);
  ASSERT_FALSE(d[0]["enemies"].empty());
  EXPECT_EQ(d[0]["enemies"][0]["idx"], "E001");
  EXPECT_EQ(d[0]["enemies"][0]["hp"], 60);
}

// Gold keeps a use in a long Endless run: its later tiers' shops also offer merged pieces, at the
// price of the three pieces of the level below each merges from (the "modes" shop: 3 gold a piece).
TEST_F(DriverModes, EndlessShopsBeyondTheCampaignOfferMergedPiecesAtTheirWorth) {
  const std::vector<json> d = Run("mode endless\nplay\ndump\nskip\nseconds 4\nskip\nseconds 4\ndump\n");
  ASSERT_EQ(d.size(), 2u);
  for (const json& t : d[0]["shop"]["tickets"]) EXPECT_EQ(t["kind"].get<std::string>()[1], '1') << t;
  EXPECT_EQ(d[1]["run"]["stage"], 3);
  int merged = 0;
  for (const json& t : d[1]["shop"]["tickets"]) {
    const int level = t["kind"].get<std::string>()[1] - '0';
    EXPECT_EQ(t["gold"], level == 1 ? 3 : level == 2 ? 9 : 27) << t;
    merged += level > 1 ? 1 : 0;
  }
  EXPECT_GT(merged, 0) << d[1]["shop"];
}

TEST_F(DriverModes, TheDailyMeetsTheSameOffersOnEverySeedOfADayAndOthersOnAnotherDay) {
  auto offers = [&](const std::string& options) {
    const std::vector<json> d = Play("mode daily\nplay\ndump\n", Data("modes") + " " + options);
    ForgetSavedRun();
    return d.empty() ? json() : d[0]["shop"]["tickets"];
  };
  const json day = offers("--seed 3 --date 2026-03-14");
  EXPECT_EQ(offers("--seed 11 --date 2026-03-14"), day);
  EXPECT_NE(offers("--seed 3 --date 2026-03-15"), day);
}

TEST_F(DriverModes, TheLobbyRemembersTheLastChoiceButNotTheCommandLines) {
  const std::vector<json> first = Run("dump\nmode hard\ndump\n");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["ui"]["lobbyMode"], "normal");
  EXPECT_EQ(first[1]["ui"]["lobbyMode"], "hard");
  EXPECT_EQ(first[1]["ui"]["topStageText"], "Hard, top stage : 0");
  // A new process starts at the last choice; --mode chooses for its own process only.
  EXPECT_EQ(Run("dump\n")[0]["ui"]["lobbyMode"], "hard");
  EXPECT_EQ(Run("dump\n", "--mode endless")[0]["ui"]["lobbyMode"], "endless");
  EXPECT_EQ(Run("dump\n")[0]["ui"]["lobbyMode"], "hard");
  // During a run the chooser is hidden: pressing it changes nothing.
  const std::vector<json> run = Run("play\nmode daily\ndump\n");
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0]["run"]["mode"], "hard");
  EXPECT_EQ(run[0]["ui"]["lobbyMode"], "hard");
}

TEST_F(DriverModes, ContinueResumesTheSavedRunInItsOwnMode) {
  // The Hard run saved at the count-down of stage 2, six lives lost.
  const json saved = Run("mode hard\nplay\nskip\nseconds 8\ndump\n").back();
  ASSERT_EQ(saved["run"]["stage"], 2);
  ASSERT_EQ(saved["run"]["life"], 4);
  EXPECT_NE(Read(SavedRun()).find("\"mode\": \"hard\""), std::string::npos) << Read(SavedRun());
  // The lobby has Normal chosen since; Continue still plays Hard's second stage.
  const std::vector<json> d = Run("mode normal\ncontinue\nskip\nseconds 8\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["run"]["mode"], "hard");
  EXPECT_EQ(d[0]["run"]["stage"], 2);
  EXPECT_LE(d[0]["run"]["life"].get<int>(), 0);
  EXPECT_TRUE(d[0]["ui"]["adOffer"]);

  // A Daily keeps its day: continued on another day, it still counts for its own.
  ForgetSavedRun();
  Run("mode daily\nplay\nskip\nseconds 4\n", "--date 2026-03-14");
  ASSERT_TRUE(fs::exists(SavedRun()));
  EXPECT_NE(Read(SavedRun()).find("\"date\": \"2026-03-14\""), std::string::npos);
  const std::vector<json> later = Run("continue\nskip\nseconds 4\nseconds 4\ndump\n", "--date 2026-03-20");
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0]["run"]["date"], "2026-03-14");
  EXPECT_EQ(Stored()["HighestScoreDaily2026-03-14"], 2);
  EXPECT_FALSE(Stored().contains("HighestScoreDaily2026-03-20"));
}

TEST_F(DriverModes, ABotRunOfAModeRecordsItsModeAndReplaysToTheSameEnd) {
  for (const char* mode : {"hard", "endless", "daily"}) {
    SCOPED_TRACE(mode);
    const fs::path record = dir / (std::string(mode) + ".txt");
    const testsupport::DriverOutput bot = testsupport::RunProcess(
        std::string(MS_BINARY) + " --bot idle --no-timing --seed 5 --date 2026-03-14 --mode " + mode + " " +
        Data("modes") + " --record " + record.string());
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    const std::string script = Read(record);
    EXPECT_NE(script.find(std::string("\nmode ") + mode + "\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndate 2026-03-14\n"), std::string::npos) << script;
    // Replayed with another day on the command line's prefs: the header's mode and day win.
    const testsupport::DriverOutput replay = testsupport::RunProcess(
        std::string(MS_BINARY) + " --headless --prefs " + Prefs().string() + " --script " + record.string());
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    ASSERT_FALSE(replay.dumps.empty());
    const json& end = replay.dumps.back();
    const json& line = bot.dumps.front();
    EXPECT_EQ(end["run"]["mode"], mode);
    EXPECT_EQ(end["run"]["stage"].get<int>() - 1, line["stagesCleared"]);
    EXPECT_EQ(end["run"]["life"], line["lifeLeft"]);
  }
}

// A recording names its seed; one without a mode, made before the modes or of a campaign run,
// replays the campaign whatever the prefs have chosen since.
TEST_F(DriverModes, ARecordingWithoutAModeReplaysTheCampaign) {
  Run("dump\nmode hard\n");
  const std::vector<json> d = Run("seed 3\nplay\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["run"]["mode"], "normal");
  // Not remembered: the lobby's choice stays Hard.
  EXPECT_EQ(Run("dump\n")[0]["ui"]["lobbyMode"], "hard");
}

TEST_F(DriverModes, AModeWithABrokenTableCannotStartAndNamesTheError) {
  const fs::path data = dir / "data";
  fs::copy(fs::path(MS_TEST_FIXTURES) / "data" / "modes", data, fs::copy_options::recursive);
  std::ofstream(data / "Modes" / "Hard" / "StageEnemyData.json")
      << R"([{"Stage": 1, "Enemys": "E001/E999", "SpawnGapSec": 0.5, "RewardGold": 5}])";
  std::ofstream(data / "Modes" / "Endless" / "EndlessStageData.json")
      << R"([{"FromStage": 2, "Enemys": "E001", "Boss": "E005", "Count": 0, "CountPerStage": 0,)"
      << R"( "HpScale": 1, "HpPerStage": 0, "SpawnGapSec": 0.5, "RewardGold": 3, "OfferLevel": 1}])";
  const std::vector<json> d =
      Play("mode hard\nplay\ndump\nmode endless\ndump\nmode normal\nplay\ndump\n", "--data " + data.string());
  ASSERT_EQ(d.size(), 3u);
  // Hard: the lobby stays and says why.
  EXPECT_TRUE(d[0]["ui"]["lobby"]);
  EXPECT_FALSE(d[0]["ui"]["playButton"]);
  ASSERT_TRUE(d[0]["ui"]["dataErrors"].is_string());
  EXPECT_NE(d[0]["ui"]["dataErrors"].get<std::string>().find(
                "Modes/Hard/StageEnemyData[0].Enemys: \"E999\" is not an enemy kind"),
            std::string::npos)
      << d[0]["ui"]["dataErrors"];
  const std::string endless = d[1]["ui"]["dataErrors"].get<std::string>();
  EXPECT_NE(endless.find("Modes/Endless/EndlessStageData[0].FromStage: 2 is not 1"), std::string::npos)
      << endless;
  EXPECT_NE(endless.find("Modes/Endless/EndlessStageData[0].Count: 0 is below 1"), std::string::npos)
      << endless;
  // The campaign's tables are fine: Normal plays.
  EXPECT_TRUE(d[2]["ui"]["dataErrors"].is_null());
  EXPECT_EQ(d[2]["run"]["mode"], "normal");
  EXPECT_EQ(d[2]["run"]["stage"], 1);
  EXPECT_FALSE(d[2]["ui"]["lobby"]);

  // A Hard run saved with the shipped tables waits, untouched, while Hard's table is broken.
  ForgetSavedRun();
  Run("mode hard\nplay\nskip\nseconds 8\n");
  const std::string saved = Read(SavedRun());
  ASSERT_NE(saved.find("\"mode\": \"hard\""), std::string::npos);
  const std::vector<json> broken = Play("dump\n", "--data " + data.string());
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_FALSE(broken[0]["continue"]["shown"]);
  EXPECT_EQ(Read(SavedRun()), saved);
  EXPECT_EQ(Run("dump\n")[0]["continue"]["text"], "Continue (stage 2)");
}

}  // namespace
