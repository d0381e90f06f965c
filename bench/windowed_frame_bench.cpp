// Frames of the windowed game under SDL's offscreen driver: events, the scene's frame, drawing
// and present, as a script plays them. Reports the median frame of each run, idle in the lobby
// and with 60 enemies walking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/game_app.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece_manager.h"

namespace {

namespace fs = std::filesystem;

// The shipped tables, but a first stage of 60 slow, sturdy enemies sent 1/20 s apart.
fs::path SixtyEnemyData() {
  const fs::path dir = fs::temp_directory_path() / "ms_windowed_bench_data";
  fs::create_directories(dir);
  const fs::path resources = fs::path(MS_SOURCE_DIR) / "Resources";
  for (const char* table : {"EnemyData.json", "PieceData.json", "PickerItemData.json"})
    fs::copy_file(resources / table, dir / table, fs::copy_options::overwrite_existing);
  std::string enemies = "E004";
  for (int i = 1; i < 60; ++i) enemies += "/E004";
  std::ofstream(dir / "StageEnemyData.json")
      << "[{\"Stage\": 1, \"Enemys\": \"" << enemies << "\", \"SpawnGapSec\": 0.05, \"RewardGold\": 5}]\n";
  return dir;
}

// `gold`, when set, is given to the run right after a first "play", before the rest of the warm-up.
void RunFrames(benchmark::State& state, const std::string& warmUp, const fs::path& dataDir, int gold = -1) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  app::Options options;
  options.silent = true;
  options.frames = 0;  // counted frames: no pacing to a display
  // Fresh prefs (and no saved run beside them) each time: a run saved by an earlier benchmark
  // would make "play" ask first, and every command after it would miss.
  const fs::path prefsDir = fs::temp_directory_path() / "ms_windowed_bench_prefs";
  fs::remove_all(prefsDir);
  fs::create_directories(prefsDir);
  options.prefs = (prefsDir / "prefs.json").string();
  options.dataDir = dataDir.string();
  app::GameApp game(options);
  std::ostringstream err;
  if (!game.Init(err)) {
    state.SkipWithError(("the windowed game did not start: " + err.str()).c_str());
    return;
  }
  std::ostringstream out;
  app::ScriptRunner runner(game, out, err);
  // A window's first start meets the first-run guide, which holds time and the shop: the frames
  // measured are a player's who has been through it.
  runner.Run(app::ParseScript("guide skip\n", "warm-up"), "warm-up");
  if (gold >= 0) {
    runner.Run(app::ParseScript("play\n", "warm-up"), "warm-up");
    if (game::PlayInfoManager::_instance) game::PlayInfoManager::_instance->_curGold = gold;
  }
  if (runner.Run(app::ParseScript(warmUp, "warm-up"), "warm-up") != 0) {
    state.SkipWithError(("the warm-up failed: " + err.str()).c_str());
    return;
  }
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.StepFrame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["p95_us"] = frames[frames.size() * 95 / 100];
  if (const game::PieceManager* pieces = game::PieceManager::_instance)
    state.counters["pieces"] = static_cast<double>(pieces->_curPieceList.size());
}

void BM_WindowedIdleFrame(benchmark::State& state) {
  RunFrames(state, "frames 120\n", {});
}
BENCHMARK(BM_WindowedIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_WindowedSixtyEnemiesFrame(benchmark::State& state) {
  // All 60 are out after 3 seconds and need half a minute to walk the path; 10 s are measured.
  RunFrames(state, "play\nskip\nseconds 3.5\n", SixtyEnemyData());
}
BENCHMARK(BM_WindowedSixtyEnemiesFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same stage with all 15 play tiles taken: gold enough to buy them, each dragged from the
// bench onto the board before the stage starts. Goal: under 8 ms a frame with the software
// renderer.
std::string FullBoardWarmUp() {
  const float cols[3] = {-2.4f, 0.0f, 2.4f};
  const float rows[5] = {3.4f, 1.0f, -1.4f, -3.8f, -6.2f};
  std::string s;
  for (int i = 0; i < 15; ++i) {
    const std::string to = std::to_string(cols[i % 3]) + " " + std::to_string(rows[i / 3]);
    s += "buy " + std::to_string(i % 3) + "\nrefresh\npress -3.6 -8.6\nmove " + to + "\nrelease " + to + "\n";
  }
  return s + "skip\nseconds 3.5\n";
}

void BM_WindowedSixtyEnemiesFullBoardFrame(benchmark::State& state) {
  RunFrames(state, FullBoardWarmUp(), SixtyEnemyData(), 1000);
}
BENCHMARK(BM_WindowedSixtyEnemiesFullBoardFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
