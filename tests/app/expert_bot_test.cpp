// The expert bot on the shipped campaign: it plans with the count-down stopped, leaves no piece on
// a tile that reaches clearly less road than a free one, notes the gold each count-down begins with,
// and wins more of the campaign than greedy. The seeds are above those of the balance report.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_field.h"
#include "app/bot/bot_session.h"
#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"

namespace {

app::Options ShippedBot(const std::string& bot, long long runs, std::uint64_t seed) {
  app::Options o;
  o.bot = bot;
  o.headless = true;
  o.runs = runs;
  o.jobs = 4;
  o.seed = seed;
  return o;
}

// Replays an expert run command by command and checks each count-down where it ends: planned
// while the count-down stood still, every piece on a tile as good as any free one for its range,
// and the gold it began with as the run's line reports it.
TEST(ExpertBot, PlansEachCountDownStoppedAndPlacesPiecesWhereTheyReachTheRoad) {
  for (const app::BotRunResult& r : app::PlayBotRuns(ShippedBot("expert", 2, 9001))) {
    SCOPED_TRACE("seed " + std::to_string(r.seed));
    ASSERT_EQ(r.error, "");
    const app::Script script = app::ParseScript(r.script, "recorded.txt");
    ASSERT_EQ(script.error, "");
    app::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seed = script.seed;
    app::GameApp game(o);
    std::ostringstream out, err;
    ASSERT_TRUE(game.Init(err)) << err.str();
    app::BotField field;
    field.Read();
    ASSERT_TRUE(field.HasRoad());
    app::ScriptRunner runner(game, out, err);

    std::size_t countDowns = 0;
    std::string countAtPause;  // what the count-down showed when planning began
    bool pausedToPlan = false;
    for (const app::Command& command : script.commands) {
      const auto before = app::DumpStateJson(game, app::kDumpRun | app::kDumpBoard);
      const bool paused = before["run"]["paused"].get<bool>();
      const bool planning = before["ui"]["countdown"].get<bool>() && !before["run"]["playing"].get<bool>();
      const std::string where = app::FormatCommand(command) + " at line " + std::to_string(command.line);
      if (command.kind == app::CommandKind::Pause && planning && paused) {
        EXPECT_EQ(before["ui"]["countText"], countAtPause) << "the count-down ran while planning, " << where;
        pausedToPlan = true;
      }
      if (command.kind == app::CommandKind::Skip && planning) {
        EXPECT_FALSE(paused) << where;
        EXPECT_TRUE(pausedToPlan) << "planned with the count-down running, " << where;
        pausedToPlan = false;
        ++countDowns;
        // No piece stands where a free play tile would reach clearly more of the road.
        const auto& tiles = before["tiles"];
        for (const auto& piece : before["pieces"]) {
          const auto& at = tiles[piece["tile"].get<std::size_t>()];
          if (at["type"] != "Play") continue;
          const app::BotField::Kind* kind = field.KindOf(piece["kind"].get<std::string>());
          ASSERT_NE(kind, nullptr);
          const double own = field.Covered(at["x"], at["y"], kind->range);
          for (const auto& t : tiles) {
            if (t["type"] != "Play" || t["taken"].get<bool>() || !t["shown"].get<bool>()) continue;
            EXPECT_LE(field.Covered(t["x"], t["y"], kind->range), own * 1.1 + 0.3)
                << piece["kind"] << " left on a poorer tile, " << where;
          }
        }
      }
      std::string error;
      ASSERT_TRUE(runner.Execute(command, error)) << where << ": " << error;
      if (command.kind == app::CommandKind::Pause && planning && !paused) {
        // The gold the count-down began with, as the run's line reports it.
        ASSERT_LT(countDowns, r.unspentGoldByStage.size()) << where;
        EXPECT_EQ(before["run"]["gold"].get<int>(), r.unspentGoldByStage[countDowns]) << where;
        countAtPause = app::DumpStateJson(game, app::kDumpRun)["ui"]["countText"].get<std::string>();
      }
    }
    // A stage started after every count-down; a defeat's last stage was started too.
    EXPECT_EQ(countDowns, r.unspentGoldByStage.size());
    EXPECT_EQ(static_cast<int>(countDowns), r.stagesCleared + (r.result == "victory" ? 0 : 1));
  }
}

double Median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

TEST(ExpertBot, WinsMoreOfTheCampaignThanGreedy) {
  int wins[2] = {0, 0};
  std::vector<int> cleared[2];
  const char* bots[2] = {"greedy", "expert"};
  for (int b = 0; b < 2; ++b) {
    for (const app::BotRunResult& r : app::PlayBotRuns(ShippedBot(bots[b], 12, 9100))) {
      ASSERT_EQ(r.error, "");
      wins[b] += r.result == "victory" ? 1 : 0;
      cleared[b].push_back(r.stagesCleared);
    }
  }
  EXPECT_GT(wins[1], wins[0]);
  EXPECT_GE(wins[1], 10) << "of 12";
  EXPECT_GE(Median(cleared[1]), Median(cleared[0]));
}

}  // namespace
