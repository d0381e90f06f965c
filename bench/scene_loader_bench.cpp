// Scene file loading and prefab copies. Goals: a scene of a few hundred objects and 72 prefabs
// loads well under 50 ms; copying a small prefab during play costs microseconds, not a re-parse;
// booting the shipped scene headless and tearing it down again takes under 7 ms (a bot run pays
// it once per run).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/core/json_document_cache.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/type_registry.h"
#include "support/alloc_counter.h"

namespace {

struct Step : engine::Behaviour {
  int _damage = 0;
  float _delay = 0.0f;
  std::string _sound;
  std::vector<Step*> _next;
};

struct Unit : engine::Behaviour {
  std::string _pieceIdx;
  int _level = 1;
  engine::GameObject* _body = nullptr;
  Step* _firstStep = nullptr;
};

void Register() {
  auto& r = engine::TypeRegistry::Global();
  r.Add<Step>("BenchStep")
      .Field("_damage", &Step::_damage)
      .Field("_delay", &Step::_delay)
      .Field("_sound", &Step::_sound)
      .Field("_next", &Step::_next);
  r.Add<Unit>("BenchUnit")
      .Field("_pieceIdx", &Unit::_pieceIdx)
      .Field("_level", &Unit::_level)
      .Field("_body", &Unit::_body)
      .Field("_firstStep", &Unit::_firstStep);
}

// A piece-like prefab: a root with a body and a tree of four attack steps.
std::string PrefabText(int i) {
  const std::string n = std::to_string(i);
  return R"("P)" + n + R"(": { "tag": "Piece", "layer": 3, "position": [0, 0, -1],
    "components": [ { "type": "BenchUnit", "_pieceIdx": "P)" +
         n + R"(", "_level": 2, "_body": "Body",
                      "_firstStep": "Steps/S0" } ],
    "children": [ { "name": "Body", "scale": [0.8, 0.8] },
                  { "name": "Steps", "children": [
      { "name": "S0", "components": [ { "type": "BenchStep", "_damage": 3, "_delay": 0.5, "_sound": "Hit",
                                        "_next": ["Steps/S1", "Steps/S2"] } ] },
      { "name": "S1", "components": [ { "type": "BenchStep", "_damage": 1, "_next": ["Steps/S3"] } ] },
      { "name": "S2", "components": [ { "type": "BenchStep", "_damage": 2 } ] },
      { "name": "S3", "components": [ { "type": "BenchStep", "_damage": 4 } ] } ] } ] })";
}

// 72 prefabs and about 400 objects: tiles, waypoints and a pool of copies.
std::string SceneText() {
  std::string text = R"({ "prefabs": {)";
  for (int i = 0; i < 72; ++i) text += (i ? "," : "") + PrefabText(i);
  text += R"(}, "objects": [ { "name": "Board", "children": [)";
  for (int i = 0; i < 200; ++i) {
    text += i ? "," : "";
    text += R"({ "name": "Tile)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 10) + ", " +
            std::to_string(i / 10) + R"(], "components": [ { "type": "BenchStep", "_damage": 1 } ] })";
  }
  text += R"(] }, { "name": "Pool", "children": [)";
  for (int i = 0; i < 24; ++i)
    text += (i ? "," : "") + std::string(R"({ "prefab": "P)") + std::to_string(i) + "\" }";
  text += "] } ] }";
  return text;
}

void BM_LoadScene(benchmark::State& state) {
  Register();
  const std::string text = SceneText();
  for (auto _ : state) {
    engine::Scene scene;
    const engine::SceneLoadResult r = engine::SceneLoader::LoadText(scene, text, "bench.json");
    if (!r.ok) state.SkipWithError(r.errors.front().c_str());
    benchmark::DoNotOptimize(scene.ObjectCount());
  }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_InstantiateSmallPrefab(benchmark::State& state) {
  Register();
  engine::Scene scene;
  const engine::SceneLoadResult r = engine::SceneLoader::LoadText(scene, SceneText(), "bench.json");
  if (!r.ok) state.SkipWithError(r.errors.front().c_str());
  scene.Build();
  engine::GameObject* pool = scene.Find("/Pool");
  for (auto _ : state) benchmark::DoNotOptimize(scene.Instantiate("P7", pool));
}
BENCHMARK(BM_InstantiateSmallPrefab)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The shipped scene as a bot run boots it: GameApp::Init headless with the store in memory, then
// the whole scene destroyed. The first boot of a process also parses the scene file; later boots
// find the parsed document kept (arg 1: forgotten before every boot, as a first boot).
void BM_BootShippedScene(benchmark::State& state) {
  app::RegisterAllTypes();
  app::Options o;
  o.headless = true;
  o.memoryStore = true;
  const bool firstRead = state.range(0) != 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    if (firstRead) engine::JsonDocumentCache::Clear();
    const std::size_t before = testsupport::AllocationCount();
    std::ostringstream err;
    auto game = std::make_unique<app::GameApp>(o);
    if (!game->Init(err)) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    game.reset();
    allocations = testsupport::AllocationCount() - before;
  }
  // Each allocation is paid twice, once made and once freed; the count does not vary with the
  // machine's load as the time does.
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_BootShippedScene)->ArgName("firstRead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
