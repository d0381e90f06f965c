// The first-run guide through the driver: where it starts (only when asked, under a script), how it
// holds the game's time while a step waits and gives it back, what a save made meanwhile records,
// and a newcomer's first run played through its steps alone on every seed from 1 to 100.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "support/driver_process.h"

namespace {

using nlohmann::json;

// A game as `--headless --guide` builds it, driven one command at a time, the dump read between.
class GuidedGame {
 public:
  explicit GuidedGame(std::uint64_t seed) : _game(Options(seed)), _runner(_game, _out, _err) {
    std::ostringstream err;
    _ok = _game.Init(err);
    EXPECT_TRUE(_ok) << err.str();
  }

  void Do(const std::string& lines) {
    const app::Script s = app::ParseScript(lines, "guided.txt");
    ASSERT_EQ(s.error, "");
    for (const app::Command& c : s.commands) {
      std::string error;
      ASSERT_TRUE(_runner.Execute(c, error)) << app::FormatCommand(c) << ": " << error;
    }
  }
  json Dump() { return app::DumpStateJson(_game, app::kDumpAll & ~app::kDumpLayout); }
  [[nodiscard]] bool Ok() const { return _ok; }

 private:
  static app::Options Options(std::uint64_t seed) {
    app::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seed = seed;
    o.guide = true;
    return o;
  }
  app::GameApp _game;
  std::ostringstream _out, _err;
  app::ScriptRunner _runner;
  bool _ok = false;
};

std::string At(const json& tile, const char* command) {
  std::ostringstream s;
  s << command << ' ' << tile["x"].get<float>() << ' ' << tile["y"].get<float>() << '\n';
  return s.str();
}

int BoardPieces(const json& d) {
  int n = 0;
  for (const json& p : d["pieces"])
    if (!p["tile"].is_null() && d["tiles"][p["tile"].get<int>()]["type"] == "Play") ++n;
  return n;
}

// Plays stage 1 of a first run doing only what each step of the guide asks: its ticket bought,
// its piece dragged to its tile, the count-down skipped (or left to run) while it says "watch",
// Next on the rest.
TEST(GuideNewcomer, EverySeedClearsStageOneWithoutALostLifeThroughTheGuidesStepsAlone) {
  for (const bool skip : {true, false})
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (skip ? ", count-down skipped" : ", count-down run out"));
      GuidedGame game(seed);
      ASSERT_TRUE(game.Ok());
      game.Do("play\n");
      int boardAtStart = -1;
      json d = game.Dump();
      for (int guard = 0; guard < 400 && d["run"]["stage"] == 1 && !d["ui"]["lobby"].get<bool>(); ++guard) {
        const json& g = d["guide"];
        if (boardAtStart < 0 && d["run"]["playing"].get<bool>()) boardAtStart = BoardPieces(d);
        if (g["step"] == "buy") {
          game.Do("buy " + std::to_string(g["ticket"].get<int>()) + "\n");
        } else if (g["step"] == "place") {
          const json& from = d["tiles"][g["from"].get<int>()];
          const json& to = d["tiles"][g["to"].get<int>()];
          game.Do(At(from, "press") + At(to, "move") + At(to, "release"));
        } else if (g["step"] == "watch") {
          game.Do(d["run"]["playing"].get<bool>() || !skip ? "frames 30\n" : "skip\n");
        } else if (!g["step"].is_null()) {
          game.Do("guide next\n");
        } else {
          game.Do("frames 30\n");
        }
        d = game.Dump();
      }
      EXPECT_GE(boardAtStart, 1) << "no piece on the board when stage 1 started";
      EXPECT_EQ(d["run"]["stage"], 2);
      EXPECT_EQ(d["run"]["life"], 10);
    }
}

class DriverGuide : public testsupport::DriverTest {
 protected:
  std::string StoredText() const {
    std::stringstream text;
    text << std::ifstream(Prefs()).rdbuf();
    return text.str();
  }
};

// Scripts and their replays play as they always have unless they ask for the guide: no step shows,
// nothing holds the time, and Next or Skip guide with no guide showing only plays their frame.
TEST_F(DriverGuide, AScriptMeetsNoGuideUnlessItAsksAndItsControlsThenOnlyPlayAFrame) {
  const auto asked = Play("play\ndump\nguide next\nguide skip\ndump\n", "");
  ForgetSavedRun();
  const auto plain = Play("play\ndump\nframes 2\ndump\n", "");
  ASSERT_EQ(asked.size(), 2u);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_TRUE(asked[0]["guide"]["step"].is_null());
  EXPECT_EQ(asked[0]["timeScale"], 1.0);
  EXPECT_EQ(asked[1], plain[1]);
}

TEST_F(DriverGuide, AFirstStartWithGuideHoldsTimeUntilTheStepIsDoneAndSkippingIsRemembered) {
  const auto first = Play("play\ndump\nframes 120\nspeed\npause\ndump\nguide skip\ndump\n", "--guide");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["guide"]["step"], "buy");
  EXPECT_EQ(first[0]["timeScale"], 0.0);
  // Held: the count-down does not move, the speed and pause controls do nothing.
  EXPECT_EQ(first[1]["ui"]["countText"], first[0]["ui"]["countText"]);
  EXPECT_EQ(first[1]["run"]["playSpeed"], 1);
  EXPECT_FALSE(first[1]["run"]["paused"].get<bool>());
  EXPECT_EQ(first[1]["timeScale"], 0.0);
  EXPECT_TRUE(first[2]["guide"]["step"].is_null());
  EXPECT_EQ(first[2]["timeScale"], 1.0);
  EXPECT_NE(StoredText().find("\"GuideDone\""), std::string::npos) << StoredText();

  // Skipped once, --guide no longer starts it; a script's `guide start` starts it regardless.
  ForgetSavedRun();
  const auto again = Play("play\ndump\nguide start\ndump\n", "--guide");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(again[0]["guide"]["step"].is_null());
  EXPECT_EQ(again[1]["guide"]["step"], "buy");
  EXPECT_EQ(again[1]["timeScale"], 0.0);
}

// The hold gives back the time the player's controls left, whatever happened to it before or
// (the app sent away) while it held.
TEST_F(DriverGuide, TheHoldGivesTheTimeBackAsThePlayerLeftIt) {
  struct Case {
    const char* before;  // what the player did before the guide started
    const char* during;  // while it held
    double scale;
    bool paused;
  };
  const Case cases[] = {
      {"speed\n", "", 2.0, false},
      {"pause\n", "", 0.0, true},
      {"", "focus lost\nfocus gained\n", 0.0, true},
      {"", "", 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + "|" + c.during);
    ForgetSavedRun();
    const auto d =
        Play(std::string("play\n") + c.before + "guide start\ndump\n" + c.during + "guide skip\ndump\n", "");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["guide"]["step"], "buy");
    EXPECT_EQ(d[0]["timeScale"], 0.0);
    EXPECT_EQ(d[1]["timeScale"], c.scale);
    EXPECT_EQ(d[1]["run"]["paused"], c.paused);
  }
}

// A run saved while a step holds the time records the player's own time, and continues.
TEST_F(DriverGuide, ARunSavedWhileTheGuideHoldsRecordsThePlayersTimeAndContinues) {
  std::string script = "play\nbuy 2\n";
  script += "press -3.6 -8.6\nmove -2.4 3.4\nrelease -2.4 3.4\nskip\n";
  for (int i = 0; i < 60; ++i) script += "seconds 1\ndump\n";
  const auto d = Play(script, "--guide --seed 3");
  bool held = false;
  for (const json& line : d)
    if (line["run"]["stage"] == 2 && line["timeScale"] == 0.0 && !line["guide"]["step"].is_null())
      held = true;
  ASSERT_TRUE(held) << "no step held the time in the second count-down";
  std::stringstream text;
  text << std::ifstream(SavedRun()).rdbuf();
  const json saved = json::parse(text.str());
  EXPECT_EQ(saved["timeScale"], 1.0);
  EXPECT_FALSE(saved["paused"].get<bool>());
  const auto resumed = Play("continue\ndump\n", "");
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0]["run"]["stage"], 2);
  EXPECT_EQ(resumed[0]["timeScale"], 1.0);
}

// A recorded session that began with the guide of a first start says so in its header; its replay
// starts the guide at the same moment, even where the prefs record it done.
TEST_F(DriverGuide, AGuideHeaderStartsTheGuideWhateverThePrefsSay) {
  std::ofstream(Prefs()) << "{\"GuideDone\": 1}\n";
  const auto d = Play("seed 4\nguide\nplay\ndump\n", "");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["guide"]["step"], "buy");
  const app::Script s = app::ParseScript(app::RecordHeader(4, "", {}, {}, true) + "play\n", "r.txt");
  EXPECT_TRUE(s.guide);
  EXPECT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(app::ParseScript("play\nguide\n", "r.txt").error,
            "r.txt:2: \"guide\" belongs in the header, before the first command");
  EXPECT_EQ(app::ParseScript("guide later\n", "r.txt").error,
            "r.txt:1: \"later\" is not start, next or skip");
  const app::Script controls = app::ParseScript("guide start\nguide next\nguide skip\n", "r.txt");
  ASSERT_EQ(controls.commands.size(), 3u);
  for (const app::Command& c : controls.commands)
    EXPECT_EQ(app::ParseScript(app::FormatCommand(c), "f.txt").commands.at(0).text, c.text);
}

}  // namespace
