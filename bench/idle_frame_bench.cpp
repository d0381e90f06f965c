// One frame of an idle scene of a few hundred objects. Goal: under 10 microseconds.
#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "support/idle_scene.h"

namespace {

void BM_IdleFrame(benchmark::State& state) {
  engine::Scene scene;
  testsupport::BuildIdleScene(scene);
  scene.Build();
  for (int i = 0; i < 120; ++i) scene.Frame(1.0f / 60.0f);
  for (auto _ : state) scene.Frame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// For comparison: the same scene with 100 enemies walking through 40 ranges.
void BM_BusyFrame(benchmark::State& state) {
  engine::Scene scene;
  testsupport::BuildIdleScene(scene, /*walking=*/true);
  scene.Build();
  for (int i = 0; i < 120; ++i) scene.Frame(1.0f / 60.0f);
  for (auto _ : state) scene.Frame(1.0f / 60.0f);
  state.counters["contacts"] = static_cast<double>(scene.GetPhysics().ContactCount());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
