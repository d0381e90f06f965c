// The shipped game: booting the tables and the scene up to the lobby (goal under 50 ms), and one
// frame of a stage with the whole pool of enemies walking the shipped path (movement, collision,
// routines; goal under 20 microseconds, with no allocation).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/scene/scene.h"
#include "game/enemies/enemy_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_stage.h"

namespace {

void BM_BootToLobby(benchmark::State& state) {
  for (auto _ : state) {
    auto game = testsupport::BootShippedGame("bench-boot");
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond);

void BM_StageFrameWithFullPool(benchmark::State& state) {
  constexpr long kFrames = 20000;
  auto game = testsupport::BootShippedGame("bench-stage");
  testsupport::FillThePath(*game, kFrames);
  engine::Scene& scene = game->GetScene();
  const std::size_t before = testsupport::AllocationCount();
  for (auto _ : state) scene.Frame(app::GameApp::kFrameSeconds);
  // Read before the counters below, which allocate themselves.
  const std::size_t allocations = testsupport::AllocationCount() - before;
  state.counters["enemies"] = static_cast<double>(game::EnemyManager::_instance->_activeEnemyCount);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StageFrameWithFullPool)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
