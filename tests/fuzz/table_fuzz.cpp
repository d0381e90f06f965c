// The table loader on outside text: the input is up to four texts (EnemyData, PieceData,
// PickerItemData, StageEnemyData) separated by NUL bytes; missing ones are small valid tables.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_data_loader.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string texts[4] = {
      R"([{"EnemyIdx":"E001","SpritePath":"E001","HP":10,"Speed":1,"Fusion":"0","Scale":1}])",
      R"([{"PieceIdx":"P1","NextPiece":"P1","Level":3,"Shape":"Spade","Color":"Red"}])",
      R"([{"PieceIdx":"P1","Gold":3}])",
      R"([{"Stage":1,"Enemys":"E001","SpawnGapSec":1,"RewardGold":5}])",
  };
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  for (std::string& text : texts) {
    if (from > input.size()) break;
    const std::size_t nul = input.find('\0', from);
    text.assign(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    from = nul == std::string_view::npos ? input.size() + 1 : nul + 1;
  }
  const std::string_view names[4] = {"EnemyData", "PieceData", "PickerItemData", "StageEnemyData"};

  std::vector<game::EnemyData> enemies;
  std::vector<game::PieceData> pieces;
  std::vector<game::PickerItemData> items;
  std::vector<game::StageEnemyData> stages;
  game::GameDataLoader loader(enemies, pieces, items, stages);
  loader.Load([&](std::string_view name) -> std::optional<std::string> {
    for (int i = 0; i < 4; ++i)
      if (names[i] == name) return texts[i];
    return std::nullopt;
  });
  CheckMessages(loader.Errors());
  CheckMessages(loader.Warnings());
  return 0;
}
