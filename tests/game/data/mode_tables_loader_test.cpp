// The modes' tables are checked at load as the campaign's are: every breach named with the file,
// the element and the member.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/game_data_loader.h"

namespace game {
namespace {

// E001 fills the waves and E012 is the boss the tiers name; a key outside these two, such as E404,
// is unknown to the tables under test.
const char* kEnemies = R"([{"EnemyIdx":"E001","SpritePath":"Coal","HP":30,"Speed":1,"Fusion":"0","Scale":1},
  {"EnemyIdx":"E012","SpritePath":"Crown","HP":900,"Speed":1,"Fusion":"0","Scale":2}])";
// The last piece names itself as its next one, which loads without an error at level 3.
const char* kPieces = R"([{"PieceIdx":"P101","NextPiece":"P201","Level":1,"Shape":"Spade","Color":"Red"},
  {"PieceIdx":"P201","NextPiece":"P301","Level":2,"Shape":"Spade","Color":"Red"},
  {"PieceIdx":"P301","NextPiece":"P301","Level":3,"Shape":"Spade","Color":"Red"}])";
const char* kItems = R"([{"PieceIdx":"P101","Gold":3}])";
// Two stages numbered 1 and 2, also passed as a valid hard table, since both tables have the same
// record format.
const char* kStages = R"([{"Stage":1,"Enemys":"E001","SpawnGapSec":1,"RewardGold":5},
  {"Stage":2,"Enemys":"E001","SpawnGapSec":1,"RewardGold":5}])";

// One tier, FromStage `from`, with `name` (if any) set to the raw JSON `value`.
std::string Tier(const std::string& from, const std::string& name = "", const std::string& value = "") {
  // The defaults make a valid tier, so a test that sets one member gets just the breach it asks
  // for. A name that matches no member changes nothing.
  const std::vector<std::pair<std::string, std::string>> members = {
      {"FromStage", from},      {"Enemys", "\"E001\""}, {"Boss", "\"E012\""},  {"Count", "4"},
      {"CountPerStage", "0.5"}, {"HpScale", "1"},       {"HpPerStage", "0.1"}, {"SpawnGapSec", "0.5"},
      {"RewardGold", "9"},      {"OfferLevel", "2"}};
  std::string out = "{";
  for (const auto& [n, v] : members)
    out += (out.size() > 1 ? ",\"" : "\"") + n + "\":" + (n == name ? value : v);
  return out + "}";
}

struct Loaded {
  std::vector<std::string> errors;
  std::vector<StageEnemyData> hard;
  std::vector<EndlessStageData> tiers;
};

// Loads the fixed campaign tables and then both mode tables with one loader, where nullopt stands
// for a missing file. The campaign has to come first because the mode tables name enemy kinds from
// it.
Loaded Load(std::optional<std::string> hard, std::optional<std::string> endless) {
  std::vector<EnemyData> enemies;
  std::vector<PieceData> pieces;
  std::vector<PickerItemData> items;
  std::vector<StageEnemyData> stages;
  // The loader fills these four lists by reference, so they are declared before it and outlive it.
  GameDataLoader loader(enemies, pieces, items, stages);
  const std::map<std::string, std::optional<std::string>, std::less<>> texts = {
      {"EnemyData", kEnemies},
      {"PieceData", kPieces},
      {"PickerItemData", kItems},
      {"StageEnemyData", kStages},
      {"Modes/Hard/StageEnemyData", hard},
      {"Modes/Endless/EndlessStageData", endless}};
  const DataTextSource source = [&](std::string_view name) -> std::optional<std::string> {
    const auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : it->second;
  };
  Loaded out;
  // The campaign texts are valid, so a failure here points at them or at the loader, not at the
  // mode table being tested.
  EXPECT_TRUE(loader.Load(source));
  loader.LoadHard(source, out.hard);
  loader.LoadEndless(source, out.tiers);
  // Read once after the three loads: errors from the hard table are still there after the endless
  // one has loaded.
  out.errors = loader.Errors();
  return out;
}

TEST(ModeTablesLoader, GoodTablesLoadWithoutErrors) {
  const Loaded l = Load(kStages, "[" + Tier("1") + "," + Tier("11") + "]");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(l.errors.empty()) << l.errors.front();
  ASSERT_EQ(l.hard.size(), 2u);
  ASSERT_EQ(l.tiers.size(), 2u);
  EXPECT_EQ(l.tiers[1].FromStage, 11);
  EXPECT_EQ(l.tiers[1].OfferLevel, 2);
}

TEST(ModeTablesLoader, EveryBreachIsNamedWithTheFileTheElementAndTheMember) {
  const std::string good = "[" + Tier("1") + "]";
  // A case breaks one table and keeps the other valid. FromStage counts from the stage after the
  // campaign's last, so the first tier must say 1 even though the campaign has two stages, and
  // later tiers must rise: 1 followed by 1 is refused. Count is read as a decimal number, as its
  // message shows.
  const struct {
    std::optional<std::string> hard;
    std::optional<std::string> endless;
    const char* error;
  } cases[] = {
      {std::nullopt, good, "Modes/Hard/StageEnemyData: resource not found"},
      {R"([{"Stage":2,"Enemys":"E001","SpawnGapSec":1,"RewardGold":5}])", good,
       "Modes/Hard/StageEnemyData[0].Stage: 2 is not between 1 and 1"},
      {R"([{"Stage":1,"Enemys":"E001/E404","SpawnGapSec":1,"RewardGold":5}])", good,
       "Modes/Hard/StageEnemyData[0].Enemys: \"E404\" is not an enemy kind"},
      {R"([{"Stage":1,"Enemys":"E001","RewardGold":5}])", good,
       "Modes/Hard/StageEnemyData[0].SpawnGapSec: is missing"},
      {kStages, std::nullopt, "Modes/Endless/EndlessStageData: resource not found"},
      {kStages, "{}", "Modes/Endless/EndlessStageData: the text is an object, not an array"},
      {kStages, "[]", "Modes/Endless/EndlessStageData: the table has no tiers"},
      {kStages, "[" + Tier("3") + "]",
       "Modes/Endless/EndlessStageData[0].FromStage: 3 is not 1, the first stage after the campaign's last"},
      {kStages, "[" + Tier("1") + "," + Tier("1") + "]",
       "Modes/Endless/EndlessStageData[1].FromStage: 1 does not come after 1"},
      {kStages, "[" + Tier("1", "Boss", R"("")") + "]",
       "Modes/Endless/EndlessStageData[0].Boss: \"\" is not an enemy kind"},
      {kStages, "[" + Tier("1", "HpScale", "0") + "]",
       "Modes/Endless/EndlessStageData[0].HpScale: 0 is not above 0"},
      {kStages, "[" + Tier("1", "OfferLevel", "4") + "]",
       "Modes/Endless/EndlessStageData[0].OfferLevel: 4 is not a level from 1 to 3"},
      {kStages, "[" + Tier("1", "CountPerStage", "-1") + "]",
       "Modes/Endless/EndlessStageData[0].CountPerStage: -1 is below 0"},
      {kStages, "[" + Tier("1", "Count", R"("many")") + "]",
       "Modes/Endless/EndlessStageData[0].Count: \"many\" is not a decimal number"},
  };
  for (const auto& c : cases) {
    const Loaded l = Load(c.hard, c.endless);
    bool found = false;
    // Looks for the expected message anywhere in the list, so a breach that causes further errors
    // still passes.
    for (const std::string& e : l.errors) found = found || e == c.error;
    EXPECT_TRUE(found) << c.error << "\n got: " << (l.errors.empty() ? "no error" : l.errors.front());
  }
}

}  // namespace
}  // namespace game
