// After every run the lobby shows what the run did, once the result screen is over, and keeps a
// history of the last runs beside the prefs: through the real binary, as a player meets them, across
// restarts, with a continued run that keeps counting and a damaged history set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Half-second looks over `seconds`: from the end of a run until well after its result screen.
std::string Watch(int seconds) {
  std::string s;
  for (int i = 0; i < 2 * seconds; ++i) s += "seconds 0.5\ndump\n";
  return s;
}

class DriverStats : public testsupport::DriverTest {
 protected:
  fs::path History() const { return dir / "prefs.history.json"; }

  // The first dump in the lobby after the result screen; checks on the way that the panel never
  // shows over the result.
  static json FirstLobbyAfterResult(const std::vector<json>& dumps) {
    bool resultSeen = false;
    for (const json& d : dumps) {
      if (d["ui"]["result"]) {
        resultSeen = true;
        EXPECT_FALSE(d["stats"]["panel"]["shown"]) << "not over the result screen, frame " << d["frame"];
        continue;
      }
      if (resultSeen && d["ui"]["lobby"]) return d;
    }
    ADD_FAILURE() << "no result screen followed by the lobby";
    return json::object();
  }
};

// Onehit: six slow one-hit enemies, then one. With nothing on the board the first stage loses six
// lives; a piece placed in the second count-down (31 to 41 seconds in) finishes the last enemy. Rush: twelve
// quick enemies and the video declined: lost in stage 1.
TEST_F(DriverStats, ThePanelAfterVictoryAndDefeatTellsWhatTheRunDid) {
  struct Case {
    const char* name;
    const char* data;
    std::string script;
    const char* title;
    std::vector<int> livesLost;
    bool victory;
    int stage;  // as the history keeps it
    int watch;  // seconds looked at from the end of the script
  };
  const std::vector<Case> cases = {
      {"victory",
       "onehit",
       "play\nskip\nseconds 34\nbuy 0\npress -3.6 -8.6\nmove 0 1\nrelease 0 1.0\nskip\n",
       "Won: all 2 stages cleared",
       {6, 0},
       true,
       2,
       40},
      {"defeat",
       "rush",
       "play\nskip\nseconds 4\nad decline\n",
       "Lost in stage 1, 0 cleared",
       {10},
       false,
       1,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(History());
    const std::vector<json> dumps =
        Play(c.script + Watch(c.watch) + "stats close\ndump\n", "--seed 3 " + Data(c.data));
    ASSERT_FALSE(dumps.empty());
    const json lobby = FirstLobbyAfterResult(dumps);
    const json& stats = lobby["stats"];
    EXPECT_TRUE(stats["panel"]["shown"]);
    EXPECT_EQ(stats["panel"]["title"], c.title);
    EXPECT_EQ(stats["livesLostByStage"], json(c.livesLost));
    EXPECT_EQ(stats["stagesCleared"], c.victory ? 2 : 0);
    // A bar a stage played, the tallest for the stage that cost the most.
    ASSERT_EQ(stats["panel"]["bars"].size(), c.livesLost.size());
    EXPECT_GT(stats["panel"]["bars"][0].get<double>(), 100.0);
    if (c.victory) {
      EXPECT_LT(stats["panel"]["bars"][1].get<double>(), 10.0);
      // The one piece finished the last enemy: one hit point, one enemy.
      ASSERT_EQ(stats["damageByKind"].size(), 1u);
      EXPECT_EQ(stats["damageByKind"].begin().value(), 1);
      EXPECT_EQ(stats["finishedByKind"].begin().value(), 1);
      EXPECT_EQ(stats["goldEarned"], 10);  // two rewards of 5
      EXPECT_EQ(stats["goldSpent"], 2);
    } else {
      EXPECT_EQ(stats["damageByKind"], json::object());
      EXPECT_EQ(stats["panel"]["pieces"], "No piece dealt damage");
    }
    const json& runs = stats["history"]["runs"];
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["mode"], "normal");
    EXPECT_EQ(runs[0]["stage"], c.stage);
    EXPECT_EQ(runs[0]["victory"], c.victory);
    EXPECT_TRUE(std::regex_match(runs[0]["date"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\d)")));
    EXPECT_TRUE(stats["history"]["button"]);
    // The tap closes it; the lobby stays.
    EXPECT_FALSE(dumps.back()["stats"]["panel"]["shown"]);
    EXPECT_TRUE(dumps.back()["ui"]["playButton"]);
  }
}

TEST_F(DriverStats, ARunStartsAtOnceOverThePanelAndATapAnywhereClosesIt) {
  const std::string lost = "play\nskip\nseconds 4\nad decline\nseconds 4\n";
  // Play under the panel starts the run without waiting for the tap; the new run counts afresh.
  std::vector<json> d = Play(lost + "dump\nplay\ndump\n", "--seed 3 " + Data("rush"));
  ASSERT_EQ(d.size(), 2u);
  ASSERT_TRUE(d[0]["stats"]["panel"]["shown"]);
  EXPECT_FALSE(d[1]["stats"]["panel"]["shown"]);
  EXPECT_TRUE(d[1]["ui"]["countdown"]);
  EXPECT_EQ(d[1]["stats"]["livesLostByStage"], json({0}));
  EXPECT_FALSE(d[1]["stats"]["history"]["button"]) << "the History control is the lobby's";

  // In the window a tap anywhere on the screen closes it, as the window routes it.
  ForgetSavedRun();
  d = Play(lost + "input press 0 0\nframes 1\ninput release 0 0\nframes 1\ndump\n",
           "--seed 3 " + Data("rush"));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FALSE(d[0]["stats"]["panel"]["shown"]);
  EXPECT_TRUE(d[0]["ui"]["playButton"]);
}

// Twenty defeats in one process, a victory in the next: a third process shows the newest twenty,
// newest first.
TEST_F(DriverStats, TheHistoryKeepsTheLastTwentyRunsAcrossRestarts) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "play\nskip\nseconds 4\nad decline\nseconds 4\n";
  Play(twenty, "--seed 3 " + Data("rush"));
  Play("play\nskip\nseconds 30\nskip\nseconds 30\n", "--seed 3 " + Data("short"));
  const std::vector<json> d = Play("dump\nhistory open\ndump\nhistory close\ndump\n", "--seed 3");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_FALSE(d[0]["stats"]["panel"]["shown"]) << "a new process has no run to tell of";
  EXPECT_FALSE(d[0]["stats"]["history"]["open"]);
  const json& runs = d[1]["stats"]["history"]["runs"];
  ASSERT_EQ(runs.size(), 20u);
  EXPECT_EQ(runs[0]["victory"], true);
  EXPECT_EQ(runs[0]["stage"], 2);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i]["victory"], false) << i;
    EXPECT_EQ(runs[i]["stage"], 1) << i;
  }
  EXPECT_TRUE(d[1]["stats"]["history"]["open"]);
  const std::string text = d[1]["stats"]["history"]["text"].get<std::string>();
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(^\d{4}-\d\d-\d\d  Normal  stage 2  won\n)"))) << text;
  EXPECT_FALSE(d[2]["stats"]["history"]["open"]);
}

TEST_F(DriverStats, TheHistoryNamesTheModeARunWasPlayedIn) {
  Play("play\nskip\nseconds 4\nad decline\nseconds 4\n",
       "--seed 3 --mode daily --date 2026-03-14 " + Data("rush"));
  const std::vector<json> d = Play("history open\ndump\n", "--seed 3");
  ASSERT_EQ(d.size(), 1u);
  const json& runs = d[0]["stats"]["history"]["runs"];
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["mode"], "daily");
  const std::string text = d[0]["stats"]["history"]["text"].get<std::string>();
  EXPECT_NE(text.find("Daily"), std::string::npos) << text;
}

TEST_F(DriverStats, ADamagedHistoryIsSetAsideAndANewOneBegins) {
  const std::string damaged = "{\"version\": 1, \"runs\": [{\"mode\": \"normal\", \"stage\": \"x\"}]}";
  std::ofstream(History()) << damaged;
  const std::vector<json> d =
      Play("dump\nplay\nskip\nseconds 4\nad decline\nseconds 4\ndump\n", "--seed 3 " + Data("rush"));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["stats"]["history"]["runs"], json::array());
  bool told = false;
  for (const auto& line : d[0]["log"])
    told |= line.get<std::string>().find("runs[0].stage is not a whole number from 0") != std::string::npos;
  EXPECT_TRUE(told) << d[0]["log"];
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("history.json.corrupt") != std::string::npos)
      aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileText(aside[0]), damaged) << "what the player had stays, apart";
  EXPECT_EQ(d[1]["stats"]["history"]["runs"].size(), 1u);
  EXPECT_NE(FileText(History()).find("\"victory\": false"), std::string::npos);
}

// Resume: four one-enemy stages, each costing a life with nothing on the board.
TEST_F(DriverStats, AContinuedRunKeepsCountingAndAnOldSaveStillLoads) {
  const std::string toStage3 = "play\nskip\nseconds 4\nskip\nseconds 4\n";
  const std::string toEnd = "continue\nskip\nseconds 4\nskip\nseconds 4\nseconds 4\ndump\n";
  Play(toStage3, "--seed 3 " + Data("resume"));
  json d = Play(toEnd, "--seed 3 " + Data("resume")).back();
  ASSERT_EQ(d["ui"]["resultText"], "Winner!!!");
  EXPECT_EQ(d["stats"]["livesLostByStage"], json({1, 1, 1, 1}));
  EXPECT_EQ(d["stats"]["goldEarned"], 16);
  EXPECT_EQ(d["stats"]["stagesCleared"], 4);

  // A save written before runs kept their statistics continues, counting from its count-down.
  Play(toStage3, "--seed 3 " + Data("resume"));
  json save = json::parse(FileText(SavedRun()));
  ASSERT_TRUE(save.contains("stats"));
  save.erase("stats");
  std::ofstream(SavedRun()) << save.dump(2);
  d = Play(toEnd, "--seed 3 " + Data("resume")).back();
  ASSERT_EQ(d["ui"]["resultText"], "Winner!!!");
  EXPECT_EQ(d["stats"]["livesLostByStage"], json({0, 0, 1, 1}));
  EXPECT_EQ(d["stats"]["stagesCleared"], 4);

  // Statistics naming a kind the tables do not hold do not fit them: the save is set aside.
  Play(toStage3, "--seed 3 " + Data("resume"));
  save = json::parse(FileText(SavedRun()));
  save["stats"]["damageByKind"]["P999"] = 3;
  std::ofstream(SavedRun()) << save.dump(2);
  d = Play("dump\n", "--seed 3 " + Data("resume")).back();
  EXPECT_FALSE(d["continue"]["shown"]);
  bool told = false;
  for (const auto& line : d["log"])
    told |= line.get<std::string>().find("\"stats\": no piece kind \"P999\"") != std::string::npos;
  EXPECT_TRUE(told) << d["log"];
}

}  // namespace
