// The table loader on outside text: the input is up to five texts (EnemyData, PieceData,
// PickerItemData, StageEnemyData, Endless's tiers) separated by NUL bytes; missing ones are small
// valid tables. Hard's waves are read from the fourth text too, and the tiers that load generate
// their stages.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/endless_stage_generator.h"
#include "game/data/game_data_loader.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The defaults refer to each other through E001 and P1, so an input that replaces one table can
  // still fit the rest.
  std::string texts[5] = {
      R"([{"EnemyIdx":"E001","SpritePath":"E001","HP":10,"Speed":1,"Fusion":"0","Scale":1}])",
      R"([{"PieceIdx":"P1","NextPiece":"P1","Level":3,"Shape":"Spade","Color":"Red"}])",
      R"([{"PieceIdx":"P1","Gold":3}])",
      R"([{"Stage":1,"Enemys":"E001","SpawnGapSec":1,"RewardGold":5}])",
      R"([{"FromStage":1,"Enemys":"E001","Boss":"E001","Count":2,"CountPerStage":0.5,"HpScale":1,"HpPerStage":0.1,"SpawnGapSec":1,"RewardGold":5,"OfferLevel":2}])",
  };
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  for (std::string& text : texts) {
    // For "A", NUL, "B" the first two texts become A and B, then from is 4, past the size of 3,
    // and the others keep their defaults. A trailing NUL makes the next text empty instead of
    // default, and an empty input empties the first.
    if (from > input.size()) break;
    const std::size_t nul = input.find('\0', from);
    text.assign(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    from = nul == std::string_view::npos ? input.size() + 1 : nul + 1;
  }
  const std::string_view names[6] = {"EnemyData",
                                     "PieceData",
                                     "PickerItemData",
                                     "StageEnemyData",
                                     "Modes/Endless/EndlessStageData",
                                     "Modes/Hard/StageEnemyData"};

  std::vector<game::EnemyData> enemies;
  std::vector<game::PieceData> pieces;
  std::vector<game::PickerItemData> items;
  std::vector<game::StageEnemyData> stages;
  game::GameDataLoader loader(enemies, pieces, items, stages);
  const game::DataTextSource source = [&](std::string_view name) -> std::optional<std::string> {
    // Index 5, Hard's waves, has no text of its own and shares text 3 with the campaign stages.
    for (int i = 0; i < 6; ++i)
      if (names[i] == name) return texts[i < 5 ? i : 3];
    return std::nullopt;
  };
  if (loader.Load(source)) {
    std::vector<game::StageEnemyData> hard;
    std::vector<game::EndlessStageData> tiers;
    // The result is not needed: a refusal shows up in the errors checked below.
    loader.LoadHard(source, hard);
    if (loader.LoadEndless(source, tiers)) {
      // Endless stages are numbered after the campaign's, so with one campaign stage the loop
      // generates 2 to 41. Load must have filled stages first.
      const int campaign = static_cast<int>(stages.size());
      const game::EndlessStageGenerator generator(tiers, campaign);
      for (int stage = campaign + 1; stage <= campaign + 40; ++stage) (void)generator.Generate(stage);
    }
  }
  // Checked after a failed load too, since refusals also produce messages.
  CheckMessages(loader.Errors());
  CheckMessages(loader.Warnings());
  return 0;
}
