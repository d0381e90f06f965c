// A run saved at a count-down survives the end of the process: a new process offers to continue
// it and rebuilds it as it was; broken and impossible saves are set aside, a save is never lost to
// tables that did not load, and a run that ended is never offered in the process it ended in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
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

  // Plays `script` with the prefs at `prefs`; expects a clean exit.
  std::vector<json> PlayWith(const fs::path& prefs, const std::string& script, const std::string& options) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const testsupport::DriverOutput r =
        testsupport::RunProcess(std::string(MS_BINARY) + " --headless --prefs " + prefs.string() +
                                " --script " + file.string() + " " + options);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.dumps;
  }

  std::string SaveText() const {
    std::stringstream text;
    text << std::ifstream(Save()).rdbuf();
    return text.str();
  }

  // The names in the test's folder that hold a set-aside save.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().string().find(".corrupt") != std::string::npos) names.push_back(e.path().filename());
    return names;
  }

  // Plays into the count-down of stage 3 with two pieces on the bench, one on the board, play
  // speed 2 and a bought ticket; the last dump is that count-down.
  std::vector<json> PlayToStage3() {
    return Run(
        "play\nbuy 0\nbuy 1\nbuy 2\n"
        "press -3.6 -8.6\nmove 0 1\nrelease 0 1.0\n"
        "speed\nskip\nseconds 6\nskip\nseconds 6\ndump\n");
  }
};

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

// A table that does not load says nothing about whether the save fits: the save waits, byte for
// byte, and is offered again once the tables are back.
TEST_F(DriverResume, ATableMissingLeavesTheSaveAsItIs) {
  PlayToStage3();
  const std::string saved = SaveText();
  ASSERT_FALSE(saved.empty());
  const fs::path partial = dir / "partial";
  fs::create_directories(partial);
  for (const char* table : {"EnemyData.json", "PieceData.json", "StageEnemyData.json"})
    fs::copy_file(fs::path(MS_TEST_FIXTURES) / "data" / "resume" / table, partial / table);

  const std::vector<json> missing = PlayWith(Prefs(), "dump\n", "--seed 3 --data " + partial.string());
  ASSERT_EQ(missing.size(), 1u);
  const json& d = missing[0];
  ASSERT_FALSE(d["ui"]["dataErrors"].is_null()) << "the fixture must fail to load";
  EXPECT_FALSE(d["continue"]["shown"]);
  EXPECT_TRUE(Logged(d, "kept as it is")) << d["log"];
  EXPECT_EQ(SaveText(), saved);
  EXPECT_TRUE(SetAside().empty());

  EXPECT_EQ(Run("dump\n").back()["continue"]["text"], "Continue (stage 3)");
}

// Hand-made saves: what the pool cannot restore whole, and pause and time-scale pairs no count-down
// can be in, are set aside; every state a count-down can really be in is restored as saved.
TEST_F(DriverResume, HandMadeSavesAreRestoredWholeOrRefused) {
  struct Case {
    const char* name;
    int pieces;  // this many P101 on tiles 0, 1, ...; -1 keeps the saved ones
    bool paused;
    float timeScale;
    int playSpeed;
    const char* refused;  // part of the log line, or null when the save is restored
  };
  const std::vector<Case> cases = {
      {"22 pieces of one kind", 22, false, 2.0f, 2, "22 of \"P101\", the pool holds 13"},
      {"13 pieces of one kind", 13, false, 2.0f, 2, nullptr},
      {"frozen but not paused", -1, false, 0.0f, 2, "\"paused\" false with \"timeScale\" 0"},
      {"running off its play speed", -1, false, 2.0f, 1, "\"paused\" false with \"timeScale\" 2"},
      {"half speed", -1, false, 0.5f, 1, "\"timeScale\" 0.5"},
      {"paused faster than its play speed", -1, true, 2.0f, 1, "\"paused\" true with \"timeScale\" 2"},
      {"running at play speed 1", -1, false, 1.0f, 1, nullptr},
      {"paused and frozen", -1, true, 0.0f, 2, nullptr},
      // The speed control pressed while paused runs time at the new speed, the flag still set.
      {"paused at play speed 2", -1, true, 2.0f, 2, nullptr},
      {"paused at play speed 1", -1, true, 1.0f, 1, nullptr},
  };
  PlayToStage3();
  const json good = json::parse(SaveText());
  for (const Case& c : cases) {
    json save = good;
    if (c.pieces >= 0) {
      save["pieces"] = json::array();
      for (int i = 0; i < c.pieces; ++i)
        save["pieces"].push_back({{"kind", "P101"}, {"tile", i}, {"applyDamage", 0}});
    }
    save["paused"] = c.paused;
    save["timeScale"] = c.timeScale;
    save["playSpeed"] = c.playSpeed;
    for (const std::string& name : SetAside()) fs::remove(dir / name);
    std::ofstream(Save()) << save.dump(2);

    const std::vector<json> d = Run("dump\ncontinue\ndump\n");
    ASSERT_EQ(d.size(), 2u) << c.name;
    if (c.refused) {
      EXPECT_FALSE(d[0]["continue"]["shown"]) << c.name;
      EXPECT_TRUE(Logged(d[0], "set aside")) << c.name << ": " << d[0]["log"];
      EXPECT_TRUE(Logged(d[0], c.refused)) << c.name << ": " << d[0]["log"];
      EXPECT_FALSE(fs::exists(Save())) << c.name;
      EXPECT_EQ(SetAside(), std::vector<std::string>{"prefs.run.json.corrupt"}) << c.name;
      EXPECT_EQ(d[1]["run"]["stage"], 0) << c.name << ": nothing to continue";
      continue;
    }
    EXPECT_TRUE(d[0]["continue"]["shown"]) << c.name << ": " << d[0]["log"];
    const json& run = d[1]["run"];
    EXPECT_EQ(run["stage"], 3) << c.name;
    EXPECT_EQ(run["paused"], c.paused) << c.name;
    EXPECT_EQ(run["playSpeed"], c.playSpeed) << c.name;
    EXPECT_EQ(d[1]["timeScale"], c.timeScale) << c.name;
    EXPECT_EQ(d[1]["pieces"].size(),
              c.pieces >= 0 ? static_cast<std::size_t>(c.pieces) : good["pieces"].size())
        << c.name << ": every piece comes back";
    // The continued count-down is saved again, whole.
    EXPECT_EQ(json::parse(SaveText())["pieces"].size(), d[1]["pieces"].size()) << c.name;
  }
}

// Makes a folder or a file refuse to be changed, even by root (through the immutable attribute),
// and gives it back when the test ends. Locked() is false where this machine offers no way.
class Unwritable {
 public:
  explicit Unwritable(fs::path path) : _path(std::move(path)) {
    if (::geteuid() == 0) {
      _locked = std::system(("chattr +i '" + _path.string() + "' 2>/dev/null").c_str()) == 0;
    } else {
      fs::permissions(_path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      _locked = true;
    }
  }
  ~Unwritable() {
    if (::geteuid() == 0) {
      if (_locked) std::system(("chattr -i '" + _path.string() + "'").c_str());
    } else {
      fs::permissions(_path, fs::perms::owner_write, fs::perm_options::add);
    }
  }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;

  [[nodiscard]] bool Locked() const { return _locked; }

 private:
  fs::path _path;
  bool _locked = false;
};

bool CanCreateIn(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  if (!std::ofstream(probe)) return false;
  fs::remove(probe);
  return true;
}

// A run ends where its save cannot be deleted: the failure is told with the file and the reason,
// the ended run is never offered again in that process, and where the save can at least be emptied
// no later start offers it either; where even that fails the next start says why it may.
TEST_F(DriverResume, ARunThatEndsInAFolderThatCannotBeWrittenIsNotOfferedAgain) {
  struct Case {
    const char* name;
    bool fileToo;
  };
  for (const Case c : {Case{"the folder", false}, Case{"the folder and the save", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / (c.fileToo ? "both" : "folder");
    fs::create_directories(folder);
    const fs::path prefs = folder / "prefs.json";
    const std::string options = "--seed 3 " + Data("resume");
    // Into the count-down of stage 3 of four.
    ASSERT_FALSE(PlayWith(prefs, "play\nskip\nseconds 4\nskip\nseconds 4\ndump\n", options).empty());
    const fs::path save = folder / "prefs.run.json";
    ASSERT_TRUE(fs::exists(save));
    const std::string saved = [&save] {
      std::stringstream t;
      t << std::ifstream(save).rdbuf();
      return t.str();
    }();

    Unwritable lockedFolder(folder);
    std::optional<Unwritable> lockedFile;
    if (c.fileToo) lockedFile.emplace(save);
    if (!lockedFolder.Locked() || CanCreateIn(folder) ||
        (c.fileToo && (!lockedFile->Locked() || std::ofstream(save, std::ios::app))))
      GTEST_SKIP() << "this machine offers no folder that refuses this process (root without chattr or on a "
                      "file system without the immutable attribute)";

    // Continue, then win stages 3 and 4.
    const std::vector<json> ended =
        PlayWith(prefs, "continue\ndump\nskip\nseconds 4\nskip\nseconds 6\ndump\nseconds 3\ndump\n", options);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(Logged(ended[0], "The folder of the saved run cannot be written (" + folder.string()))
        << ended[0]["log"];
    EXPECT_EQ(ended[1]["ui"]["resultText"], "Winner!!!");
    EXPECT_TRUE(
        Logged(ended[1], "The saved run " + save.string() + " of the run that ended could not be deleted ("))
        << ended[1]["log"];
    for (const json& d : {ended[1], ended[2]}) EXPECT_FALSE(d["continue"]["shown"]);
    EXPECT_TRUE(ended[2]["ui"]["lobby"]);

    const json next = PlayWith(prefs, "dump\n", options).back();
    if (c.fileToo) {
      EXPECT_TRUE(Logged(ended[1], "the next start may offer it again")) << ended[1]["log"];
      std::stringstream t;
      t << std::ifstream(save).rdbuf();
      EXPECT_EQ(t.str(), saved);
      // Nothing can be done about it there; the player is told why it is offered.
      EXPECT_TRUE(next["continue"]["shown"]);
      EXPECT_TRUE(Logged(next, "The folder of the saved run cannot be written")) << next["log"];
    } else {
      EXPECT_TRUE(Logged(ended[1], "it was emptied")) << ended[1]["log"];
      EXPECT_EQ(fs::file_size(save), 0u);
      EXPECT_FALSE(next["continue"]["shown"]) << next["log"];
      EXPECT_TRUE(Logged(next, "holds a run that ended")) << next["log"];
    }
  }
}

}  // namespace
