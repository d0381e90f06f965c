// A whole run of the greedy bot, and of the expert, on the shipped campaign, headless, from booting the scene
// to the result (goal: at least 5,000 times faster than real time, a 20-minute game in well under a quarter
// of a second). The counters give the frames simulated per second and that speed as a multiple of real time
// (60 frames a second). A process reads and checks the scene file once and keeps it for its later runs; with
// firstRead 1 every run pays for that, as a process's first run does. Also the bot's look at a full board
// between stages (22 pieces), read straight from the game and, for comparison, through the dump's JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/bot/bot_board.h"
#include "app/bot/bot_player.h"
#include "app/bot/bot_strategy.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "engine/core/json_document_cache.h"
#include "support/shipped_board.h"
#include "support/shipped_stage.h"

namespace {

void BotRun(benchmark::State& state, const char* bot) {
  app::RegisterAllTypes();
  app::Options o;
  o.bot = bot;
  o.headless = true;
  o.seed = static_cast<std::uint64_t>(state.range(0));
  const bool firstRead = state.range(1) != 0;
  long long frames = 0;
  int cleared = 0;
  for (auto _ : state) {
    if (firstRead) engine::JsonDocumentCache::Clear();
    app::BotPlayer player(o, app::MakeBotStrategy(bot));
    const app::BotRunResult r = player.Play();
    frames += r.frames;
    cleared = r.stagesCleared;
    benchmark::DoNotOptimize(r.frames);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["stages_cleared"] = cleared;
}

void BM_GreedyRun(benchmark::State& state) {
  BotRun(state, "greedy");
}
BENCHMARK(BM_GreedyRun)
    ->ArgNames({"seed", "firstRead"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The expert plans every count-down paused, so it looks at the board far more often than greedy.
void BM_ExpertRun(benchmark::State& state) {
  BotRun(state, "expert");
}
BENCHMARK(BM_ExpertRun)
    ->ArgNames({"seed", "firstRead"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

constexpr unsigned kBotParts = app::kDumpRun | app::kDumpBoard | app::kDumpShop;

void BM_BotView(benchmark::State& state) {
  auto game = testsupport::BootShippedGame("bench-bot-view");
  testsupport::FillTheBoard(*game);
  app::BotBoard board;
  for (auto _ : state) {
    app::DumpBotBoard(*game, kBotParts, board);
    benchmark::DoNotOptimize(board.pieces.data());
  }
  state.counters["pieces"] = static_cast<double>(board.pieces.size());
}
BENCHMARK(BM_BotView)->Unit(benchmark::kMicrosecond);

void BM_BotViewThroughJson(benchmark::State& state) {
  auto game = testsupport::BootShippedGame("bench-bot-view-json");
  testsupport::FillTheBoard(*game);
  for (auto _ : state) {
    const app::BotBoard board = app::BotBoard::Read(app::DumpStateJson(*game, kBotParts));
    benchmark::DoNotOptimize(board.pieces.data());
  }
}
BENCHMARK(BM_BotViewThroughJson)->Unit(benchmark::kMicrosecond);

}  // namespace
