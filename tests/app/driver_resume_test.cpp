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

// The text a shown widget of the dump says, or null when it is not shown.
json TextAt(const json& dump, const std::string& path) {
  for (const auto& w : dump["ui"]["rects"])
    if (w["path"] == path && w.contains("text")) return w["text"]["text"];
  return nullptr;
}

std::string FileText(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file).rdbuf();
  return s.str();
}

TEST_F(DriverResume, PlayAsksBeforeItStartsANewRunOverTheSave) {
  PlayToStage3();
  const std::string saved = FileText(Save());
  ASSERT_NE(saved.find("\"stage\": 3"), std::string::npos);

  // Play asks; the lobby stays and nothing is written. Under the question a tap where Continue
  // is, routed as the window routes it, reaches nothing. Keep closes the question.
  std::vector<json> d =
      Run("dump\nplay\ndump\ninput press 0 -10.6875\nframes 1\ninput release 0 -10.6875\nframes 1\ndump\n"
          "new-run no\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FALSE(d[0]["continue"]["confirm"]);
  EXPECT_TRUE(d[1]["continue"]["confirm"]);
  EXPECT_EQ(TextAt(d[1], "/Canvas/NewRunCover/NewRunPanel/Question"), "Start a new run?");
  EXPECT_EQ(TextAt(d[1], "/Canvas/NewRunCover/NewRunPanel/Message"), "Your run at stage 3 will be lost.");
  EXPECT_EQ(TextAt(d[1], "/Canvas/NewRunCover/NewRunPanel/NewRun/Label"), "New run");
  EXPECT_EQ(TextAt(d[1], "/Canvas/NewRunCover/NewRunPanel/Keep/Label"), "Keep");
  for (std::size_t i : {1u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(d[i]["ui"]["playButton"]) << "still in the lobby";
    EXPECT_TRUE(d[i]["continue"]["shown"]);
    EXPECT_EQ(d[i]["continue"]["text"], "Continue (stage 3)");
  }
  EXPECT_TRUE(d[2]["continue"]["confirm"]) << "the question holds the lobby";
  EXPECT_FALSE(d[3]["continue"]["confirm"]);
  EXPECT_EQ(FileText(Save()), saved) << "Keep leaves the save as it was";

  // Kept, the run continues at its stage; asked again, New run starts afresh over it.
  EXPECT_EQ(Run("play\nnew-run no\ncontinue\ndump\n").back()["run"]["stage"], 3);
  const json fresh = Run("play\nnew-run yes\ndump\n").back();
  EXPECT_EQ(fresh["run"]["stage"], 1);
  EXPECT_TRUE(fresh["ui"]["countdown"]);
  EXPECT_FALSE(fresh["continue"]["confirm"]);
  EXPECT_NE(FileText(Save()).find("\"stage\": 1"), std::string::npos);

  // Without a save Play starts at once.
  fs::remove(Save());
  const json now = Run("play\ndump\n").back();
  EXPECT_FALSE(now["continue"]["confirm"]);
  EXPECT_TRUE(now["ui"]["countdown"]);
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
