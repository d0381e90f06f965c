// A run saved at a count-down survives the end of the process: a new process offers to continue
// it and rebuilds it as it was; broken saves are set aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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

class DriverResume : public testsupport::DriverTest {
 protected:
  // One process: the script with the tables of `data` ("resume": four one-enemy stages, P101 at 1 gold).
  std::vector<json> Run(const std::string& script, const std::string& data = "resume") {
    return Play(script, "--seed 3 " + Data(data));
  }

  fs::path Save() const { return dir / "prefs.run.json"; }

  // Plays into the count-down of stage 3 with two pieces on the bench, one on the board, play
  // speed 2 and a bought ticket; the last dump is that count-down.
  std::vector<json> PlayToStage3() {
    return Run(
        "play\nbuy 0\nbuy 1\nbuy 2\n"
        "press -3.6 -8.6\nmove 0 1\nrelease 0 1.0\n"
        "speed\nskip\nseconds 6\nskip\nseconds 6\ndump\n");
  }
};

bool Logged(const json& dump, const std::string& part) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

TEST_F(DriverResume, ARunSavedAtStageThreeContinuesInANewProcessAsItWas) {
  const std::vector<json> before = PlayToStage3();
  ASSERT_FALSE(before.empty());
  const json& a = before.back();
  ASSERT_EQ(a["run"]["stage"], 3);
  ASSERT_TRUE(a["ui"]["countdown"]);
  ASSERT_EQ(a["pieces"].size(), 3u);
  ASSERT_TRUE(fs::exists(Save()));

  const std::vector<json> after = Run("dump\ncontinue\ndump\n");
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(after[0]["continue"]["shown"]);
  EXPECT_EQ(after[0]["continue"]["text"], "Continue (stage 3)");
  EXPECT_TRUE(after[0]["ui"]["playButton"]);
  const json& b = after[1];
  EXPECT_FALSE(b["continue"]["shown"]);
  // Field by field, all the save holds and what follows from it.
  for (const char* field : {"run", "timeScale", "pieces", "tiles", "shop", "upgrade", "synergy", "held"})
    EXPECT_EQ(b[field], a[field]) << field;
  for (const char* field : {"lobby", "playButton", "playInfo", "countdown", "nextStageText", "stagePanel",
                            "lifeText", "goldText", "speedImage", "shopButton"})
    EXPECT_EQ(b["ui"][field], a["ui"][field]) << field;
  EXPECT_EQ(b["ui"]["countText"], "10") << "the count-down starts again";

  // The continued run plays on: its pieces clear stage 3 and the count-down of stage 4 follows.
  const json on = Run("continue\nskip\nseconds 4\ndump\n").back();
  EXPECT_EQ(on["run"]["stage"], 4);
  EXPECT_EQ(on["run"]["gold"], a["run"]["gold"].get<int>() + 4);
  EXPECT_TRUE(on["ui"]["countdown"]);
}

TEST_F(DriverResume, PlayDiscardsTheSaveAndTheEndOfARunDeletesIt) {
  PlayToStage3();
  ASSERT_TRUE(fs::exists(Save()));
  // Play, once the player confirms, starts afresh; its own count-down is saved in place of the old run.
  json d = Run("play\nnew-run yes\ndump\n").back();
  EXPECT_EQ(d["run"]["stage"], 1);
  EXPECT_FALSE(d["continue"]["shown"]);
  d = Run("dump\n").back();
  EXPECT_EQ(d["continue"]["text"], "Continue (stage 1)");
  // A run to its end (four stages, no pieces: lives 10 - 4) removes the save.
  d = Run("play\nnew-run yes\nskip\nseconds 4\nskip\nseconds 4\nskip\nseconds 4\nskip\nseconds 6\ndump\n")
          .back();
  EXPECT_EQ(d["ui"]["resultText"], "Winner!!!");
  EXPECT_FALSE(fs::exists(Save()));
  EXPECT_FALSE(Run("dump\n").back()["continue"]["shown"]);
}

TEST_F(DriverResume, BrokenSavesAreSetAsideAndOnlyPlayIsOffered) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  PlayToStage3();
  std::stringstream good;
  good << std::ifstream(Save()).rdbuf();
  std::string unknownKind = good.str();
  unknownKind.replace(unknownKind.find("P101"), 4, "P999");
  std::string otherVersion = good.str();
  otherVersion.replace(otherVersion.find("\"version\": 1"), 12, "\"version\": 7");
  const std::vector<Case> cases = {
      {"unreadable", "{\"life\": 3, \"stage\"", "not JSON"},
      {"another version", otherVersion, "version 7"},
      {"an unknown kind", unknownKind, "P999"},
      {"not a file", "", "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(Save());
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().string().find(".corrupt") != std::string::npos) fs::remove_all(e.path());
    if (std::string(c.name) == "not a file") {
      fs::create_directory(Save());
    } else {
      std::ofstream(Save()) << c.text;
    }
    const json d = Run("dump\n").back();
    EXPECT_FALSE(d["continue"]["shown"]) << c.name;
    EXPECT_TRUE(d["ui"]["playButton"]) << c.name;
    EXPECT_TRUE(Logged(d, "set aside")) << c.name << ": " << d["log"];
    EXPECT_TRUE(Logged(d, c.why)) << c.name << ": " << d["log"];
    EXPECT_FALSE(fs::exists(Save())) << c.name;
    EXPECT_TRUE(fs::exists(dir / "prefs.run.json.corrupt")) << c.name << ": the broken save is kept aside";
  }
}

}  // namespace
