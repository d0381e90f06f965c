// Plays scenarios through the real binary, the way a player or the device would, and reads the
// observable state back from its dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kFixtures = MS_TEST_FIXTURES;

struct DriverRun {
  int exitCode = -1;
  std::vector<json> dumps;
  std::string out;
  std::string err;
};

class Driver : public testsupport::TestFolder {
 protected:
  // Runs `script` headless with the given extra options; the store file persists across runs of
  // one test, so a later run sees what an earlier one stored.
  DriverRun Run(const std::string& script, const std::string& options = "", const std::string& shell = "") {
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    return RunWith("--script " + scriptFile.string() + " " + options, shell);
  }

  // Wins the two stages of the short tables with `prefs` holding a best stage of 1 that cannot be
  // replaced; the failure is told with the file and the reason, the run goes on to the lobby, and
  // the file keeps its old value.
  void WinWithAnUnsavableBestStage(const fs::path& prefs, const std::string& shell,
                                   const std::string& reason) {
    const DriverRun r = Run("play\nskip\nseconds 4\nskip\nseconds 4\ndump\nseconds 3\ndump\n",
                            Data("short") + " --prefs " + prefs.string(), shell);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u) << r.err;
    EXPECT_NE(r.err.find("merge-suits: HighestScore could not be saved to " + prefs.string() + ": "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    bool logged = false;
    for (const json& line : r.dumps[0]["log"])
      logged = logged || line.get<std::string>().find("HighestScore could not be saved") != std::string::npos;
    EXPECT_TRUE(logged) << r.dumps[0]["log"];
    EXPECT_EQ(r.dumps[0]["ui"]["resultText"], "Winner!!!");
    EXPECT_TRUE(r.dumps[1]["ui"]["lobby"]);
    std::ifstream in(prefs);
    const json stored = json::parse(in);
    EXPECT_EQ(stored["HighestScore"], 1);
  }

  // `shell` runs first in the game's own shell (limits, ignored signals); its standard error still
  // reaches `err` through a pipe, so that a file size limit does not silence it.
  DriverRun RunWith(const std::string& options, const std::string& shell = "") {
    // Every process starts from the lobby without the run the last one saved, which would have
    // Play ask first (the resume tests play with a save).
    std::error_code ec;
    fs::remove(dir / "prefs.run.json", ec);
    const fs::path errFile = dir / "stderr.txt";
    const std::string game =
        std::string(MS_BINARY) + " --headless --prefs " + (dir / "prefs.kv").string() + " " + options;
    const std::string command = shell.empty() ? game + " 2>" + errFile.string()
                                              : "{ (" + shell + "; exec " + game + " 2>&1 1>&3) | cat >" +
                                                    errFile.string() + "; } 3>&1";
    DriverRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << "cannot run " << command;
      return run;
    }
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errIn(errFile);
    std::stringstream errText;
    errText << errIn.rdbuf();
    run.err = errText.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.front() == '{') run.dumps.push_back(json::parse(line));
    }
    return run;
  }

  static std::string Data(const std::string& name) { return "--data " + kFixtures + "/data/" + name; }
};

TEST_F(Driver, PlayStartsARunWithTenLivesAndFiveGoldAtStageOne) {
  const DriverRun r = Run("dump\nplay\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  const json& lobby = r.dumps[0];
  EXPECT_TRUE(lobby["ui"]["lobby"]);
  EXPECT_TRUE(lobby["ui"]["playButton"]);
  EXPECT_TRUE(lobby["ui"]["dataErrors"].is_null());
  EXPECT_EQ(lobby["ui"]["topStageText"], "Top Stage : 0");
  EXPECT_TRUE(lobby["store"]["HighestScore"].is_null());
  EXPECT_EQ(lobby["sounds"], json::array({"Bg"}));

  const json& run = r.dumps[1];
  EXPECT_EQ(run["run"]["life"], 10);
  EXPECT_EQ(run["run"]["gold"], 5);
  EXPECT_EQ(run["run"]["stage"], 1);
  EXPECT_FALSE(run["run"]["playing"]);
  EXPECT_FALSE(run["ui"]["lobby"]);
  EXPECT_TRUE(run["ui"]["playInfo"]);
  EXPECT_TRUE(run["ui"]["countdown"]);
  EXPECT_EQ(run["ui"]["countText"], "10");
  EXPECT_EQ(run["ui"]["nextStageText"], "Next Stage : 1");
  EXPECT_EQ(run["tiles"].size(), 22u);
  EXPECT_TRUE(run["enemies"].empty());
}

// The count-down shows 10, 9, ... each for one second of game time; at speed 2 in half the real
// time, and frozen while paused.
TEST_F(Driver, CountdownTicksInGameTime) {
  struct Case {
    const char* name;
    const char* setup;
    const char* expected[3];  // the count after 0.5 s, 1.5 s and 2.5 s of real time
  };
  const Case cases[] = {
      {"speed 1", "", {"10", "9", "8"}},
      {"speed 2", "speed\n", {"9", "7", "5"}},
      {"paused", "pause\n", {"10", "10", "10"}},
      {"paused then speed 2", "pause\nspeed\n", {"9", "7", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DriverRun r =
        Run(std::string("play\n") + c.setup + "frames 30\ndump\nseconds 1\ndump\nseconds 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.dumps[i]["ui"]["countText"], c.expected[i]) << i;
  }
}

// Every control runs one frame and acts in its input phase, as a tap in the window does. A
// routine its handler starts counts from that frame on: the first count shows for exactly 60
// frames, and the first enemy comes exactly one spawn gap (shipped stage 1: 1.5 s) after the skip.
TEST_F(Driver, ControlsActInAFramesInputPhaseAndTheirRoutinesGetNoFrameForFree) {
  const DriverRun count = Run("play\ndump\nframes 59\ndump\nframes 1\ndump\n");
  ASSERT_EQ(count.exitCode, 0) << count.err;
  ASSERT_EQ(count.dumps.size(), 3u);
  EXPECT_EQ(count.dumps[0]["frame"], 1);
  EXPECT_EQ(count.dumps[0]["ui"]["countText"], "10");
  EXPECT_EQ(count.dumps[1]["frame"], 60);
  EXPECT_EQ(count.dumps[1]["ui"]["countText"], "10");
  EXPECT_EQ(count.dumps[2]["ui"]["countText"], "9");

  const DriverRun spawn = Run("play\nskip\ndump\nframes 89\ndump\nframes 1\ndump\n");
  ASSERT_EQ(spawn.exitCode, 0) << spawn.err;
  ASSERT_EQ(spawn.dumps.size(), 3u);
  EXPECT_EQ(spawn.dumps[0]["frame"], 2);
  EXPECT_TRUE(spawn.dumps[0]["run"]["playing"]);
  EXPECT_EQ(spawn.dumps[1]["frame"], 91);
  EXPECT_TRUE(spawn.dumps[1]["enemies"].empty());
  EXPECT_EQ(spawn.dumps[2]["enemies"].size(), 1u);
}

// While the offer waits for its answer, nothing else moves the run: the speed and pause controls
// do nothing, the game stays frozen, and the answer alone decides.
TEST_F(Driver, TheOfferHoldsTheGameUntilItIsAnswered) {
  const std::string held = "speed\npause\nseconds 12\ndump\n";
  const auto checkHeld = [](const json& offer, const json& later, int playSpeed) {
    EXPECT_TRUE(offer["ui"]["adOffer"]);
    EXPECT_EQ(later["timeScale"], 0.0);
    EXPECT_TRUE(later["ui"]["adOffer"]);
    EXPECT_EQ(later["run"]["life"], 0);
    EXPECT_EQ(later["run"]["stage"], 1);
    EXPECT_EQ(later["run"]["playSpeed"], playSpeed);
    EXPECT_FALSE(later["run"]["paused"]);
    EXPECT_EQ(later["enemies"], offer["enemies"]);
    EXPECT_TRUE(later["store"]["HighestScore"].is_null());
  };

  const DriverRun declined =
      Run("play\nskip\nseconds 6\ndump\n" + held + "ad decline\ndump\nseconds 3\ndump\nplay\ndump\n",
          Data("rush"));
  ASSERT_EQ(declined.exitCode, 0) << declined.err;
  ASSERT_EQ(declined.dumps.size(), 5u);
  checkHeld(declined.dumps[0], declined.dumps[1], 1);
  const json& lost = declined.dumps[2];
  EXPECT_TRUE(lost["run"]["finish"]);
  EXPECT_EQ(lost["timeScale"], 1.0);
  EXPECT_EQ(lost["ui"]["resultText"], "Better Next Time");
  EXPECT_FALSE(lost["ui"]["adOffer"]);
  EXPECT_EQ(lost["store"]["HighestScore"], 0);
  EXPECT_TRUE(declined.dumps[3]["ui"]["lobby"]);
  EXPECT_FALSE(declined.dumps[3]["ui"]["adOffer"]);
  const json& next = declined.dumps[4];
  EXPECT_EQ(next["run"]["life"], 10);
  EXPECT_TRUE(next["run"]["adChance"]);
  EXPECT_FALSE(next["ui"]["adOffer"]);

  fs::remove(dir / "prefs.kv");
  const DriverRun rewarded =
      // The playing video covers the game: the decline and speed controls are out of reach under it.
      Run("play\nskip\nspeed\nseconds 6\ndump\n" + held +
              "ad accept\nframes 1\nad decline\nspeed\nad finish\nframes 1\ndump\n",
          Data("rush"));
  ASSERT_EQ(rewarded.exitCode, 0) << rewarded.err;
  ASSERT_EQ(rewarded.dumps.size(), 3u);
  checkHeld(rewarded.dumps[0], rewarded.dumps[1], 2);
  const json& resumed = rewarded.dumps[2];
  EXPECT_EQ(resumed["run"]["life"], 5);
  EXPECT_EQ(resumed["timeScale"], 2.0);
  EXPECT_EQ(resumed["run"]["playSpeed"], 2);
  EXPECT_FALSE(resumed["run"]["paused"]);
  EXPECT_FALSE(resumed["run"]["finish"]);
  EXPECT_FALSE(resumed["ui"]["adOffer"]);
}

TEST_F(Driver, SkipStartsTheStageAndTheWaveWalksThePath) {
  const DriverRun r = Run("play\nframes 30\nskip\nframes 1\ndump\nseconds 4\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  const json& started = r.dumps[0];
  EXPECT_TRUE(started["run"]["playing"]);
  EXPECT_FALSE(started["ui"]["countdown"]);
  EXPECT_TRUE(started["wave"]["respawning"]);
  EXPECT_EQ(started["wave"]["active"], 0);

  // Shipped stage 1: E001 one every 1.5 s; two are out after 4 s, walking, the first further on.
  const json& walking = r.dumps[1];
  ASSERT_EQ(walking["enemies"].size(), 2u);
  EXPECT_EQ(walking["wave"]["active"], 2);
  for (const json& e : walking["enemies"]) {
    EXPECT_EQ(e["idx"], "E001");
    EXPECT_TRUE(e["live"]);
    EXPECT_EQ(e["target"], 0);
  }
  EXPECT_GT(walking["enemies"][0]["y"].get<double>(), walking["enemies"][1]["y"].get<double>());
}

TEST_F(Driver, TenArrivalsShowTheOfferAndDecliningEndsTheRun) {
  const DriverRun r =
      Run("play\nskip\nseconds 6\ndump\n"
          "seconds 2\ndump\n"  // frozen while the offer shows
          "ad decline\nframes 1\ndump\nseconds 3\ndump\n",
          Data("rush"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 4u);
  const json& offer = r.dumps[0];
  EXPECT_EQ(offer["run"]["life"], 0);
  EXPECT_EQ(offer["timeScale"], 0.0);
  EXPECT_TRUE(offer["ui"]["adOffer"]);
  EXPECT_FALSE(offer["run"]["adChance"]);
  EXPECT_EQ(offer["log"], json::array({"광고 찬스 화면"}));
  int lifeSounds = 0;
  for (const json& s : offer["sounds"]) lifeSounds += s == "SpendLife" ? 1 : 0;
  EXPECT_EQ(lifeSounds, 10);

  const json& frozen = r.dumps[1];
  EXPECT_EQ(frozen["enemies"], offer["enemies"]);
  EXPECT_EQ(frozen["run"]["life"], 0);

  const json& lost = r.dumps[2];
  EXPECT_TRUE(lost["run"]["finish"]);
  EXPECT_TRUE(lost["ui"]["result"]);
  EXPECT_EQ(lost["ui"]["resultText"], "Better Next Time");
  EXPECT_EQ(lost["timeScale"], 1.0);
  EXPECT_TRUE(lost["enemies"].empty());
  EXPECT_EQ(lost["store"]["HighestScore"], 0);
  EXPECT_EQ(lost["log"], json::array({"Fail"}));

  const json& back = r.dumps[3];
  EXPECT_TRUE(back["ui"]["lobby"]);
  EXPECT_FALSE(back["ui"]["result"]);
  EXPECT_EQ(back["ui"]["topStageText"], "Top Stage : 0");
}

TEST_F(Driver, WatchingTheVideoGivesFiveLivesAndTheRunGoesOnAtItsSpeed) {
  const DriverRun r =
      Run("play\nskip\nspeed\nseconds 6\ndump\n"
          "ad accept\nframes 1\ndump\nad finish\nframes 1\ndump\nseconds 5\ndump\n",
          Data("rush"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_TRUE(r.dumps[0]["ui"]["adOffer"]);
  EXPECT_EQ(r.dumps[0]["timeScale"], 0.0);

  EXPECT_EQ(r.dumps[1]["timeScale"], 0.0);  // still frozen while the video plays
  EXPECT_EQ(r.dumps[1]["log"], json::array({"HandleRewardedAdOpening event received"}));

  const json& rewarded = r.dumps[2];
  EXPECT_EQ(rewarded["run"]["life"], 5);
  EXPECT_EQ(rewarded["log"], json::array({"HandleRewardedAdRewarded event received for 5 Life",
                                          "HandleRewardedAdClosed event received"}));
  EXPECT_FALSE(rewarded["ui"]["adOffer"]);
  EXPECT_FALSE(rewarded["run"]["finish"]);
  EXPECT_EQ(rewarded["run"]["playSpeed"], 2);
  EXPECT_EQ(rewarded["timeScale"], 2.0);

  // The two enemies still on the path arrive; no second offer is needed for the stage to end.
  const json& later = r.dumps[3];
  EXPECT_EQ(later["run"]["life"], 3);
  EXPECT_EQ(later["run"]["stage"], 2);
  EXPECT_FALSE(later["ui"]["adOffer"]);
}

TEST_F(Driver, TheLastStageWonStoresTheNumberOfStages) {
  const DriverRun r =
      Run("play\nskip\nseconds 4\ndump\nskip\nseconds 4\ndump\nseconds 3\ndump\n", Data("short"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 3u);
  // Stage 1: one plain kind and one that splits; neither splits on arrival: two lives lost.
  const json& second = r.dumps[0];
  EXPECT_EQ(second["run"]["stage"], 2);
  EXPECT_EQ(second["run"]["life"], 8);
  EXPECT_EQ(second["run"]["gold"], 10);
  EXPECT_TRUE(second["ui"]["countdown"]);

  const json& won = r.dumps[1];
  EXPECT_EQ(won["run"]["stage"], 3);
  EXPECT_EQ(won["run"]["life"], 6);
  EXPECT_TRUE(won["ui"]["result"]);
  EXPECT_EQ(won["ui"]["resultText"], "Winner!!!");
  EXPECT_EQ(won["store"]["HighestScore"], 2);
  EXPECT_EQ(won["log"], json::array({"Complete"}));
  EXPECT_TRUE(r.dumps[2]["ui"]["lobby"]);
  EXPECT_EQ(r.dumps[2]["ui"]["topStageText"], "Top Stage : 2");

  // A later, shorter run leaves the best result stored.
  const DriverRun again = Run("dump\n", Data("short"));
  ASSERT_EQ(again.dumps.size(), 1u);
  EXPECT_EQ(again.dumps[0]["store"]["HighestScore"], 2);
  EXPECT_EQ(again.dumps[0]["ui"]["topStageText"], "Top Stage : 2");
}

TEST_F(Driver, AFailedSaveOfTheBestStageIsToldAndTheOldValueKept) {
  // A full disk: the game may write no byte to any file (and ignores the signal that would stop it).
  const fs::path prefs = dir / "prefs.kv";
  std::ofstream(prefs) << R"({"HighestScore": 1})";
  WinWithAnUnsavableBestStage(prefs, "trap '' XFSZ; ulimit -f 0", "File too large");
}

TEST_F(Driver, AnUnwritablePrefsFolderIsToldAndTheOldValueKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path folder = dir / "locked";
  fs::create_directories(folder);
  const fs::path prefs = folder / "prefs.kv";
  std::ofstream(prefs) << R"({"HighestScore": 1})";
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  struct Unlock {
    fs::path folder;
    ~Unlock() { fs::permissions(folder, fs::perms::owner_all); }  // so that the test's folder can go
  } unlock{folder};
  WinWithAnUnsavableBestStage(prefs, "", "Permission denied");
}

TEST_F(Driver, TheSameSeedAndScriptGiveTheSameDumps) {
  const std::string script = "play\nframes 20\nskip\nspeed\nseconds 8\ndump\nseconds 8\ndump\n";
  const DriverRun a = Run(script, "--seed 7");
  fs::remove(dir / "prefs.kv");
  const DriverRun b = Run(script, "--seed 7");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(a.dumps.size(), 2u);
  EXPECT_EQ(a.out, b.out);
}

TEST_F(Driver, BadScriptsAndBrokenTablesAreRefusedClearly) {
  const DriverRun unknown = Run("play\n\n# fine\nfly 3\n");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find(":4:"), std::string::npos) << unknown.err;

  const DriverRun malformed = Run("frames many\n");
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_NE(malformed.err.find(":1:"), std::string::npos) << malformed.err;

  const DriverRun broken = Run("play\nframes 2\ndump\n", Data("broken"));
  EXPECT_NE(broken.err.find("PieceData[1].Level"), std::string::npos) << broken.err;
  ASSERT_EQ(broken.dumps.size(), 1u);
  EXPECT_TRUE(broken.dumps[0]["ui"]["lobby"]);  // no run started
  EXPECT_EQ(broken.dumps[0]["run"]["stage"], 0);
  // The lobby tells the player why, where the play button was.
  EXPECT_FALSE(broken.dumps[0]["ui"]["playButton"]);
  EXPECT_EQ(broken.dumps[0]["ui"]["dataErrors"],
            "The game data did not load; a run cannot start.\nPieceData[1].Level: \"2.5\" is not an integer");
}

// Tables with values outside their usual ranges load with a line in the log for each and play: a
// price of -1 pays the buyer and one of 2,000,000 is out of reach; enemies of scale 0 and -1 are
// hit and die; a gap of -0.5 spawns an enemy a frame; rewards of 2147483647 stop the purse at its
// top; a gap of 3601 seconds is a long wait, and then the stage goes on.
TEST_F(Driver, UnusualTableValuesAreWarnedAndPlayed) {
  const DriverRun r =
      Run("dump\nplay\nbuy 1\nbuy 0\npress -3.6 -8.6\nmove -2.4 -6.2\nrelease -2.4 -6.2\ndump\n"
          "skip\nseconds 15\ndump\nbuy 0\ndump\nskip\nseconds 3590\ndump\nseconds 20\ndump\n",
          Data("unusual") + " --seed 7");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 6u);
  const std::string usual = " is outside the usual range (";
  const std::string played = "); played as written";
  const json& lobby = r.dumps[0];
  EXPECT_TRUE(lobby["ui"]["playButton"]);
  EXPECT_TRUE(lobby["ui"]["dataErrors"].is_null());
  EXPECT_EQ(lobby["log"], json({
                              "EnemyData[0].Scale: 0" + usual + "above 0" + played,
                              "EnemyData[1].Scale: -1" + usual + "above 0" + played,
                              "PickerItemData[0].Gold: -1" + usual + "0 to 1000000" + played,
                              "PickerItemData[1].Gold: 2000000" + usual + "0 to 1000000" + played,
                              "StageEnemyData[0].SpawnGapSec: -0.5" + usual + "0 to 3600" + played,
                              "StageEnemyData[0].RewardGold: 2147483647" + usual + "0 to 1000000" + played,
                              "StageEnemyData[1].RewardGold: 2147483647" + usual + "0 to 1000000" + played,
                              "StageEnemyData[2].SpawnGapSec: 3601" + usual + "0 to 3600" + played,
                              "StageEnemyData[2].RewardGold: -1" + usual + "0 to 1000000" + played,
                          }));

  const json& bought = r.dumps[1];
  ASSERT_EQ(bought["shop"]["tickets"][1]["gold"], -1);
  ASSERT_EQ(bought["shop"]["tickets"][0]["gold"], 2000000);
  EXPECT_EQ(bought["run"]["gold"], 6);
  EXPECT_EQ(bought["pieces"].size(), 1u);

  // Both waves were spawned and killed, and both rewards paid into a purse that stops at its top.
  const json& cleared = r.dumps[2];
  EXPECT_EQ(cleared["run"]["stage"], 3);
  EXPECT_EQ(cleared["run"]["life"], 10);
  EXPECT_EQ(cleared["run"]["gold"], 2147483647);
  EXPECT_EQ(std::count(cleared["sounds"].begin(), cleared["sounds"].end(), "EnemyDie"), 5);
  ASSERT_EQ(cleared["shop"]["tickets"][0]["gold"], 2000000);
  EXPECT_EQ(r.dumps[3]["run"]["gold"], 2147483647 - 2000000);
  EXPECT_EQ(r.dumps[3]["pieces"].size(), 2u);

  const json& waiting = r.dumps[4];
  EXPECT_TRUE(waiting["run"]["playing"]);
  EXPECT_TRUE(waiting["wave"]["respawning"]);
  EXPECT_TRUE(waiting["enemies"].empty());
  const json& won = r.dumps[5];
  EXPECT_EQ(won["ui"]["resultText"], "Winner!!!");
  EXPECT_EQ(won["run"]["gold"], 2147483647 - 2000000 - 1);
}

// The README's example runs as written.
TEST_F(Driver, TheReadmeExampleRuns) {
  std::ifstream in(kFixtures + "/../../README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const std::size_t marker = text.find("<!-- driver-example -->");
  ASSERT_NE(marker, std::string::npos);
  const std::size_t open = text.find("```\n", marker);
  const std::size_t close = text.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  const DriverRun r = Run(text.substr(open + 4, close - open - 4));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(r.dumps[0]["ui"]["countText"], "10");
  EXPECT_EQ(r.dumps[1]["run"]["playSpeed"], 2);
  EXPECT_FALSE(r.dumps[1]["enemies"].empty());
}

TEST_F(Driver, HeadlessFramesBuildAndRunAScene) {
  const fs::path tiny = dir / "tiny.json";
  std::ofstream(tiny) << R"({ "objects": [ { "name": "Dot", "position": [1, 2],
      "components": [ { "type": "CircleCollider2D", "radius": 0.5 } ] } ] })";
  const DriverRun ok = RunWith("--scene " + tiny.string() + " --frames 30 --seed 3");
  EXPECT_EQ(ok.exitCode, 0) << ok.err;

  const fs::path bad = dir / "bad.json";
  std::ofstream(bad) << R"({ "objects": [ { "name": "Dot", "components": [ { "type": "CircleCollider2D",
      "radius": "big" } ] } ] })";
  const DriverRun refused = RunWith("--scene " + bad.string() + " --frames 30");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.err.find(bad.string() + ": objects[0].components[0].radius"), std::string::npos)
      << refused.err;

  const DriverRun help = RunWith("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--scene", "--frames", "--script", "--seed", "--data", "--prefs",
                             "--resources", "--help"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Outside input a player can hand the driver that used to crash, hang or run out of memory.
TEST_F(Driver, HostileFilesAndCommandsAreRefusedByName) {
  const DriverRun zeroScene = RunWith("--scene /dev/zero --frames 1");
  EXPECT_NE(zeroScene.exitCode, 0);
  EXPECT_NE(zeroScene.err.find("/dev/zero: not a regular file"), std::string::npos) << zeroScene.err;

  const DriverRun zeroScript = RunWith("--script /dev/zero");
  EXPECT_EQ(zeroScript.exitCode, 2);
  EXPECT_NE(zeroScript.err.find("/dev/zero: not a regular file"), std::string::npos) << zeroScript.err;

  const DriverRun folder = RunWith("--script " + dir.string());
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find(dir.generic_string() + ": is a folder"), std::string::npos) << folder.err;

  const DriverRun forever = Run("play\nseconds 1e300\n");
  EXPECT_EQ(forever.exitCode, 2);
  EXPECT_NE(forever.err.find(":2: \"1e300\" seconds is out of range"), std::string::npos) << forever.err;
}

// A table holding a byte that is not UTF-8 is reported, and the dump that carries the report in its
// log still writes valid JSON.
TEST_F(Driver, ATableWithBadBytesIsReportedAndDumpStillWorks) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  for (const char* name : {"EnemyData", "PieceData", "PickerItemData", "StageEnemyData"})
    fs::copy_file(kFixtures + "/../../Resources/" + name + ".json", data / (std::string(name) + ".json"));
  std::ofstream(data / "EnemyData.json", std::ios::binary | std::ios::trunc)
      << "[{\"EnemyIdx\": \"E\xFF\xFE\", \"SpritePath\": \"x\"}]";
  const DriverRun r = Run("dump\nplay\ndump\n", "--data " + data.string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u) << r.out;
  EXPECT_NE(r.err.find("EnemyData: invalid JSON"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\xFF'), std::string::npos);
  EXPECT_NE(r.dumps[0]["log"].dump().find("\\\\xFF"), std::string::npos) << r.dumps[0]["log"].dump();
  EXPECT_TRUE(r.dumps[1]["ui"]["lobby"]) << "no run starts on broken tables";
}

// A prefs file whose number is beyond double range is set aside like any corrupt one, so the next
// start is clean.
TEST_F(Driver, APrefsNumberBeyondDoubleRangeIsSetAside) {
  std::ofstream(dir / "prefs.kv") << "{\"HighestScore\": 1e400}";
  const DriverRun first = Run("dump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err.find("is corrupt"), std::string::npos) << first.err;
  EXPECT_TRUE(fs::exists(dir / "prefs.kv.corrupt"));
  const DriverRun second = Run("dump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("corrupt"), std::string::npos) << second.err;
}

}  // namespace
