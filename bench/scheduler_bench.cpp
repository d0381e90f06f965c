// Routine scheduler: 10,000 routines waiting and resuming. Goal: under 100 ns per resumption.
#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

struct Owner : engine::Behaviour {};

// Loops for ever and holds `counter` by reference across each suspension, so the caller's int must
// outlive every later resumption.
engine::Routine Loop(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame();
  }
}

engine::Routine Timed(int& counter, float wait) {
  for (;;) {
    ++counter;
    co_await engine::WaitSeconds(wait);
  }
}

void BM_ResumeEveryFrame(benchmark::State& state) {
  engine::Scene scene;
  auto* owner = scene.CreateObject("owner")->AddComponent<Owner>();
  scene.Build();
  scene.GetScheduler().Reserve(10000);
  int counter = 0;
  for (int i = 0; i < 10000; ++i) owner->StartRoutine(Loop(counter));
  for (auto _ : state) {
    // Ticks the scheduler alone instead of running a whole scene frame, so the time covers little
    // besides the 10,000 resumptions.
    scene.GetScheduler().Tick();
    benchmark::DoNotOptimize(counter);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // Rate plus invert turns resumptions per second into seconds per resumption: a 1 ms tick over
  // 10,000 routines gives 1e-7, that is 100 ns.
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeEveryFrame)->Unit(benchmark::kMicrosecond);

// Mixed waits: every frame some of the 10,000 timed routines are due, the rest are skipped.
void BM_TimedWaits(benchmark::State& state) {
  engine::Scene scene;
  auto* owner = scene.CreateObject("owner")->AddComponent<Owner>();
  scene.Build();
  scene.GetScheduler().Reserve(10000);
  int counter = 0;
  // Spreads the waits over 20 lengths from 0 to 0.95 s, 500 routines each; routine 25 gets 25 % 20
  // = 5, so 0.25 s.
  for (int i = 0; i < 10000; ++i) owner->StartRoutine(Timed(counter, 0.05f * static_cast<float>(i % 20)));
  for (auto _ : state) scene.Frame(1.0f / 60.0f);
  state.counters["resumes_per_frame"] =
      benchmark::Counter(static_cast<double>(counter), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimedWaits)->Unit(benchmark::kMicrosecond);

}  // namespace
