// The shipped game at full load: 22 pieces in play with the board's 15 attacking, the whole pool of
// 60 enemies walking the path, and the projectiles, effects and chain lines the attacks keep
// showing. Goal: under 50 microseconds a frame headless, with no allocation.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/scene/scene.h"
#include "game/enemies/enemy_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_combat.h"
#include "support/shipped_stage.h"

namespace {

void BM_FullLoadFrame(benchmark::State& state) {
  constexpr long kFrames = 20000;
  auto game = testsupport::BootShippedGame("bench-combat");
  testsupport::FullLoad(*game, kFrames);
  engine::Scene& scene = game->GetScene();
  long projectiles = 0, effects = 0;
  const std::size_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    scene.Frame(app::GameApp::kFrameSeconds);
    state.PauseTiming();
    const testsupport::CombatLoad load = testsupport::CountCombatLoad();
    projectiles += load.projectiles;
    effects += load.effects;
    state.ResumeTiming();
  }
  // Read before the counters below, which allocate themselves.
  const std::size_t allocations = testsupport::AllocationCount() - before;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["enemies"] = static_cast<double>(game::EnemyManager::_instance->_activeEnemyCount);
  state.counters["projectiles"] = static_cast<double>(projectiles) / frames;
  state.counters["effects"] = static_cast<double>(effects) / frames;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
