// Goal: the four tables load and check in linear time. A 100,000-record enemy table whose records
// name one another (each kind splits into the next two) and a stage table naming every kind load in
// well under a second; before the tables were indexed by key, 80,000 records took 23 s to check.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_data_loader.h"

namespace {

struct Texts {
  std::string enemies, pieces, items, stages;
};

Texts MakeTables(int records) {
  Texts t;
  t.enemies = "[";
  std::string wave;
  for (int i = 0; i < records; ++i) {
    const std::string key = "E" + std::to_string(i);
    const std::string fusion =
        i + 2 < records ? "E" + std::to_string(i + 1) + "/E" + std::to_string(i + 2) : std::string("0");
    if (i) t.enemies += ",";
    t.enemies += R"({"EnemyIdx":")" + key + R"(","SpritePath":"E001","HP":10,"Speed":1.5,"Fusion":")" +
                 fusion + R"(","Scale":1})";
    wave += (i ? "/" : "") + key;
  }
  t.enemies += "]";
  t.pieces = R"([{"PieceIdx":"P1","NextPiece":"P1","Level":3,"Shape":"Spade","Color":"Red"}])";
  t.items = R"([{"PieceIdx":"P1","Gold":3}])";
  t.stages = R"([{"Stage":1,"Enemys":")" + wave + R"(","SpawnGapSec":1,"RewardGold":5}])";
  return t;
}

void BM_LoadTablesOfRecordsNamingEachOther(benchmark::State& state) {
  const Texts t = MakeTables(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<game::EnemyData> enemies;
    std::vector<game::PieceData> pieces;
    std::vector<game::PickerItemData> items;
    std::vector<game::StageEnemyData> stages;
    game::GameDataLoader loader(enemies, pieces, items, stages);
    const bool ok = loader.Load([&](std::string_view name) -> std::optional<std::string> {
      if (name == "EnemyData") return t.enemies;
      if (name == "PieceData") return t.pieces;
      if (name == "PickerItemData") return t.items;
      return t.stages;
    });
    if (!ok) state.SkipWithError("the generated tables did not load");
    benchmark::DoNotOptimize(enemies.data());
  }
  state.counters["MB"] = static_cast<double>(t.enemies.size() + t.stages.size()) / 1e6;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadTablesOfRecordsNamingEachOther)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
