/*
 * Runs small JSON tables through GameDataLoader and compares the records, errors, warnings and
 * list sizes it leaves behind. Object and Array assemble the JSON text from raw member values, and
 * TableSet holds one valid text per resource, of which a test replaces one or more before it calls
 * Load. The expected results fall into levels: bad text or a bad member stops the load at once,
 * broken rules between records are listed together after loading, and odd but playable values only
 * warn. Messages are compared word for word in nearly every test, so rewording one in the loader
 * means changing it here.
 */
#include "game/data/game_data_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// Members of one table element: name -> raw JSON value.
using Members = std::vector<std::pair<std::string, std::string>>;

// Writes the base members in order as one JSON object. A change replaces the value of a base
// member in place, a change with a new name is added at the end, and a dropped member is left out.
// Values are raw JSON, so a text value carries its own quotes. Changing kCoal with hp = 10 and
// dropping HP removes HP and ends the object with "hp":10.
std::string Object(const Members& base, const Members& changes = {},
                   const std::vector<std::string>& drop = {}) {
  std::string out = "{";
  for (const auto& [name, value] : base) {
    bool dropped = false;
    for (const std::string& d : drop) dropped = dropped || d == name;
    if (dropped) continue;
    std::string v = value;
    for (const auto& [cn, cv] : changes)
      if (cn == name) v = cv;
    // The text starts as the opening brace alone, so a size above 1 means a member is already
    // written and a comma is due. Testing the loop position instead would put a comma first when
    // the first member is dropped.
    if (out.size() > 1) out += ",";
    out += "\"" + name + "\":" + v;
  }
  // Looks names up in the base, dropped members included, so a member both dropped and changed
  // stays out instead of coming back at the end.
  for (const auto& [cn, cv] : changes) {
    bool known = false;
    for (const auto& [name, value] : base) known = known || name == cn;
    if (!known) out += (out.size() > 1 ? ",\"" : "\"") + cn + "\":" + cv;
  }
  return out + "}";
}

// Joins finished JSON texts without checking them, which lets a test put in broken elements; an
// empty list gives "[]".
std::string Array(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (const std::string& e : elements) out += (out.size() > 1 ? "," : "") + e;
  return out + "]";
}

// Fusion "0" names no enemy kind and still passes the join check, so it serves as the value for an
// enemy that does not split.
const Members kCoal = {{"EnemyIdx", "\"E001\""}, {"SpritePath", "\"Coal\""}, {"HP", "10"},
                       {"Speed", "1.5"},         {"Fusion", "\"0\""},        {"Scale", "1"}};
// Its Fusion refers to E001 twice, so a table with this record also needs kCoal, or another E001,
// to load without errors.
const Members kCluster = {{"EnemyIdx", "\"E002\""}, {"SpritePath", "\"Cluster\""}, {"HP", "20.5"},
                          {"Speed", "1"},           {"Fusion", "\"E001/E001\""},   {"Scale", "1.25"}};
// The three pieces form a chain, P101 to P201 to P301, and the load checks these links. A test
// that leaves one out gets a join error on top of what it is looking at.
const Members kPiece1 = {{"PieceIdx", "\"P101\""},
                         {"NextPiece", "\"P201\""},
                         {"Level", "1"},
                         {"Shape", "\"Spade\""},
                         {"Color", "\"Red\""}};
const Members kPiece2 = {{"PieceIdx", "\"P201\""},
                         {"NextPiece", "\"P301\""},
                         {"Level", "2"},
                         {"Shape", "\"Spade\""},
                         {"Color", "\"Red\""}};
const Members kPiece3 = {{"PieceIdx", "\"P301\""},
                         {"NextPiece", "\"\""},
                         {"Level", "3"},
                         {"Shape", "\"Spade\""},
                         {"Color", "\"Red\""}};
const Members kItem = {{"PieceIdx", "\"P101\""}, {"Gold", "3"}};
// Lists both E002 and E001, so replacing the enemy table with one that lacks either breaks this
// stage's join.
const Members kStage = {
    {"Stage", "1"}, {"Enemys", "\"E002/E001\""}, {"SpawnGapSec", "1.5"}, {"RewardGold", "5"}};

// A small valid set of the four texts that a test changes, and the lists a load fills.
struct TableSet {
  // An entry set to nullopt stands for a resource that does not exist. std::less<> lets find take
  // the loader's string_view without building a string first.
  std::map<std::string, std::optional<std::string>, std::less<>> texts = {
      {"EnemyData", Array({Object(kCoal), Object(kCluster)})},
      {"PieceData", Array({Object(kPiece1), Object(kPiece2), Object(kPiece3)})},
      {"PickerItemData", Array({Object(kItem)})},
      {"StageEnemyData", Array({Object(kStage)})},
  };
  std::vector<EnemyData> enemies;
  std::vector<PieceData> pieces;
  std::vector<PickerItemData> items;
  std::vector<StageEnemyData> stages;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  // Runs a new loader over this set's lists, which it fills by reference. The messages are copied
  // into the set because the loader is gone once the function returns, and tests read them
  // afterwards. Each test loads a set once.
  bool Load() {
    GameDataLoader loader(enemies, pieces, items, stages);
    const bool ok = loader.Load([this](std::string_view name) -> std::optional<std::string> {
      const auto it = texts.find(name);
      // A name with no entry and an entry holding nullopt look the same to the loader: both mean
      // the resource is not there.
      return it == texts.end() ? std::nullopt : it->second;
    });
    errors = loader.Errors();
    warnings = loader.Warnings();
    return ok;
  }
  // The order is the one in which the tables are filled, so the first short count shows where a
  // load stopped.
  std::vector<std::size_t> Sizes() const {
    return {enemies.size(), pieces.size(), items.size(), stages.size()};
  }
};

TEST(GameDataLoader, ReadsEveryRecordInResourceOrder) {
  TableSet t;
  ASSERT_TRUE(t.Load()) << testing::PrintToString(t.errors);
  EXPECT_TRUE(t.errors.empty());
  // Asserted, not just expected, because the lines below index element 1 of the lists.
  ASSERT_EQ(t.Sizes(), (std::vector<std::size_t>{2, 3, 1, 1}));

  // The second element is read, not the first, so records stored in the wrong order would show up.
  const EnemyData& e = t.enemies[1];
  EXPECT_EQ(e.EnemyIdx, "E002");
  EXPECT_EQ(e.SpritePath, "Cluster");
  EXPECT_DOUBLE_EQ(e.HP, 20.5);
  EXPECT_DOUBLE_EQ(e.Speed, 1.0);
  EXPECT_EQ(e.Fusion, "E001/E001");
  EXPECT_DOUBLE_EQ(e.Scale, 1.25);

  const PieceData& p = t.pieces[1];
  EXPECT_EQ(p.PieceIdx, "P201");
  EXPECT_EQ(p.NextPiece, "P301");
  EXPECT_EQ(p.Level, 2);
  EXPECT_EQ(p.Shape, "Spade");
  EXPECT_EQ(p.Color, "Red");

  EXPECT_EQ(t.items[0].PieceIdx, "P101");
  EXPECT_EQ(t.items[0].Gold, 3);
  EXPECT_EQ(t.stages[0].Stage, 1);
  EXPECT_EQ(t.stages[0].Enemys, "E002/E001");
  EXPECT_DOUBLE_EQ(t.stages[0].SpawnGapSec, 1.5);
  EXPECT_EQ(t.stages[0].RewardGold, 5);
}

TEST(GameDataLoader, TakesEveryMemberByItsText) {
  TableSet t;
  t.texts["EnemyData"] = Array({
      // Numbers written as strings, a text field written as a number, spaces kept, other members ignored.
      Object(kCoal,
             {{"HP", "\"-10\""}, {"Speed", "\"1.5\""}, {"SpritePath", "1.50"}, {"Comment", "[1, {}]"}}),
      Object(kCluster, {{"SpritePath", "\" Cluster \""}}),
  });
  t.texts["PieceData"] = Array({Object(kPiece1, {{"Level", "\"1\""}}), Object(kPiece2), Object(kPiece3)});
  t.texts["StageEnemyData"] = Array({Object(kStage, {{"RewardGold", "\"3\""}, {"SpawnGapSec", "2"}})});
  ASSERT_TRUE(t.Load()) << testing::PrintToString(t.errors);
  EXPECT_DOUBLE_EQ(t.enemies[0].HP, -10.0);
  EXPECT_DOUBLE_EQ(t.enemies[0].Speed, 1.5);
  // The trailing zero shows that a number in a text field keeps its source spelling; going through
  // a double would give "1.5".
  EXPECT_EQ(t.enemies[0].SpritePath, "1.50");
  EXPECT_EQ(t.enemies[1].SpritePath, " Cluster ");
  EXPECT_EQ(t.pieces[0].Level, 1);
  EXPECT_EQ(t.stages[0].RewardGold, 3);
  EXPECT_DOUBLE_EQ(t.stages[0].SpawnGapSec, 2.0);
}

TEST(GameDataLoader, AJsonNumberInATextFieldIsItsDigits) {
  TableSet t;
  // Unquoted 0 has to become the same text as "0", otherwise the join check would take it for an
  // unknown enemy kind.
  t.texts["EnemyData"] = Array({Object(kCoal, {{"Fusion", "0"}}), Object(kCluster)});
  ASSERT_TRUE(t.Load()) << testing::PrintToString(t.errors);
  EXPECT_EQ(t.enemies[0].Fusion, "0");
}

// A fatal error stops loading where it is found; the lists keep what came before it.
TEST(GameDataLoader, AFatalErrorIsReportedOnceAndStopsLoading) {
  struct Case {
    const char* resource;
    std::optional<std::string> text;
    std::string error;
    std::vector<std::size_t> sizes;  // enemies, pieces, items, stages
  };
  const std::string coal = Object(kCoal);
  const std::string piece1 = Object(kPiece1);
  const std::string pieces12 = Object(kPiece1) + "," + Object(kPiece2);
  // The broken enemy is element 0, so nothing is stored before the error and the sizes are all
  // zero. badPiece puts a good piece first, so its cases end with both enemies and one piece: {2,
  // 1, 0, 0}.
  auto badEnemy = [](const char* member, const char* raw) { return Array({Object(kCoal, {{member, raw}})}); };
  auto badPiece = [&](const char* member, const char* raw) {
    return Array({piece1, Object(kPiece2, {{member, raw}})});
  };
  const std::vector<std::size_t> none = {0, 0, 0, 0};
  // The sizes show how far the load got. A missing resource, or a text that is not an array,
  // leaves four zeros even for StageEnemyData, the last table, so those checks come before the
  // first record is stored. A bad Gold in PickerItemData[1] leaves {2, 3, 1, 0}: two tables
  // complete and one item kept. Which bad member counts as first is the loader's choice, not the
  // text's: HP "x" stands before the place of the dropped Fusion, yet Fusion is reported.
  const Case cases[] = {
      {"EnemyData", std::nullopt, "EnemyData: resource not found", none},
      {"StageEnemyData", std::nullopt, "StageEnemyData: resource not found", none},
      {"EnemyData", "{}", "EnemyData: the text is an object, not an array", none},
      {"StageEnemyData", "\"x\"", "StageEnemyData: the text is \"x\", not an array", none},
      {"PieceData", "[" + piece1 + ", 5]", "PieceData[1]: \"5\" is not an object", {2, 1, 0, 0}},
      {"PieceData", "[" + piece1 + ", null]", "PieceData[1]: null is not an object", {2, 1, 0, 0}},
      {"PieceData",
       Array({piece1, Object(kPiece2, {}, {"Level"})}),
       "PieceData[1].Level: is missing",
       {2, 1, 0, 0}},
      {"PieceData", badPiece("Level", "null"), "PieceData[1].Level: is null", {2, 1, 0, 0}},
      {"PieceData",
       badPiece("Level", "\"2.5\""),
       "PieceData[1].Level: \"2.5\" is not an integer",
       {2, 1, 0, 0}},
      {"PieceData", badPiece("Level", "2.5"), "PieceData[1].Level: \"2.5\" is not an integer", {2, 1, 0, 0}},
      {"PieceData", badPiece("Level", "2.0"), "PieceData[1].Level: \"2.0\" is not an integer", {2, 1, 0, 0}},
      {"PieceData", badPiece("Level", "true"), "PieceData[1].Level: true is not an integer", {2, 1, 0, 0}},
      {"PieceData",
       badPiece("Level", "3000000000"),
       "PieceData[1].Level: \"3000000000\" is outside the 32-bit integer range",
       {2, 1, 0, 0}},
      {"PieceData",
       badPiece("Shape", "[\"Spade\"]"),
       "PieceData[1].Shape: an array is not text",
       {2, 1, 0, 0}},
      {"EnemyData", badEnemy("Fusion", "false"), "EnemyData[0].Fusion: false is not text", none},
      {"EnemyData", badEnemy("HP", "\"1e3\""), "EnemyData[0].HP: \"1e3\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "1e3"), "EnemyData[0].HP: \"1e3\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\" 5\""), "EnemyData[0].HP: \" 5\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\"+1\""), "EnemyData[0].HP: \"+1\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\"0x10\""), "EnemyData[0].HP: \"0x10\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\"\""), "EnemyData[0].HP: \"\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\"1.\""), "EnemyData[0].HP: \"1.\" is not a decimal number", none},
      {"EnemyData", badEnemy("HP", "\".5\""), "EnemyData[0].HP: \".5\" is not a decimal number", none},
      {"EnemyData", badEnemy("Scale", "{}"), "EnemyData[0].Scale: an object is not a decimal number", none},
      // Names match exactly; the first bad member of an element is the one reported.
      {"EnemyData", Array({Object(kCoal, {{"hp", "10"}}, {"HP"})}), "EnemyData[0].HP: is missing", none},
      {"EnemyData", Array({Object(kCoal, {{"HP", "\"x\""}}, {"Fusion"})}), "EnemyData[0].Fusion: is missing",
       none},
      {"PickerItemData",
       Array({Object(kItem), Object(kItem, {{"Gold", "\"3 gold\""}})}),
       "PickerItemData[1].Gold: \"3 gold\" is not an integer",
       {2, 3, 1, 0}},
      {"StageEnemyData",
       Array({Object(kStage, {{"Stage", "null"}})}),
       "StageEnemyData[0].Stage: is null",
       {2, 3, 1, 0}},
  };
  for (const Case& c : cases) {
    TableSet t;
    t.texts[c.resource] = c.text;
    EXPECT_FALSE(t.Load()) << c.error;
    // Comparing the whole list proves that nothing follows a fatal error, not even the join errors
    // that a half-filled set of tables would cause.
    EXPECT_EQ(t.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(t.Sizes(), c.sizes) << c.error;
  }
}

TEST(GameDataLoader, TextThatIsNotJsonNamesTheResourceAndLeavesEveryTableEmpty) {
  TableSet t;
  // The comma promises another member, so parsing fails at the closing bracket, which is the 14th
  // character.
  t.texts["StageEnemyData"] = "[{\"Stage\": 1,]";
  EXPECT_FALSE(t.Load());
  ASSERT_EQ(t.errors.size(), 1u);
  // rfind with position 0 tests whether the message starts with this text. The parser's own
  // wording after it is left open.
  EXPECT_EQ(t.errors[0].rfind("StageEnemyData: invalid JSON: parse error at line 1, column 14", 0), 0u)
      << t.errors[0];
  EXPECT_EQ(t.Sizes(), (std::vector<std::size_t>{0, 0, 0, 0}));
}

// Both arguments are raw JSON: the number goes in bare, while the enemy list needs its own quotes.
std::string Stage(const char* number, const char* enemys = "\"E001\"") {
  return Object(kStage, {{"Stage", number}, {"Enemys", enemys}});
}

TEST(GameDataLoader, StageNumbersMustBeOneToTheirCountEachOnce) {
  struct Case {
    std::vector<std::string> stages;
    std::vector<std::string> errors;
  };
  // The allowed range is 1 to the number of records, in any order. With 1, -3 and 4 there are
  // three records, so -3 and 4 are out of range and stages 2 and 3 have no record. Errors about
  // elements come first, in table order, then the gaps in stage order. An empty table gets one
  // message of its own.
  const Case cases[] = {
      {{Stage("3"), Stage("1"), Stage("2")}, {}},
      {{Stage("1"), Stage("1")},
       {"StageEnemyData[1].Stage: 1 is already the number of StageEnemyData[0]",
        "StageEnemyData: no record for stage 2"}},
      {{Stage("0")},
       {"StageEnemyData[0].Stage: 0 is not between 1 and 1", "StageEnemyData: no record for stage 1"}},
      {{Stage("1"), Stage("-3"), Stage("4")},
       {"StageEnemyData[1].Stage: -3 is not between 1 and 3",
        "StageEnemyData[2].Stage: 4 is not between 1 and 3", "StageEnemyData: no record for stage 2",
        "StageEnemyData: no record for stage 3"}},
      {{}, {"StageEnemyData: the table has no stages"}},
  };
  for (const Case& c : cases) {
    TableSet t;
    t.texts["StageEnemyData"] = Array(c.stages);
    EXPECT_EQ(t.Load(), c.errors.empty());
    EXPECT_EQ(t.errors, c.errors);
    EXPECT_EQ(t.stages.size(), c.stages.size());  // the records are loaded all the same
  }
}

TEST(GameDataLoader, EveryBrokenJoinBetweenTablesIsListed) {
  TableSet t;
  // Keys match exactly. In the last record "e001" fails on its case and "E001 " on its trailing
  // space, so one field gives two errors.
  t.texts["EnemyData"] = Array({
      Object(kCoal),
      Object(kCluster, {{"Fusion", "\"E001/E009\""}}),
      Object(kCluster,
             {{"EnemyIdx", "\"E003\""}, {"Fusion", "\"E001\""}}),  // a single key: no split, but known
      Object(kCluster, {{"EnemyIdx", "\"E004\""}, {"Fusion", "\"e001/E001 \""}}),
  });
  t.texts["PieceData"] = Array({
      Object(kPiece1, {{"NextPiece", "\"P999\""}}), Object(kPiece2),
      Object(kPiece3, {{"NextPiece", "\"anything\""}}),  // level 3 merges no further
  });
  t.texts["PickerItemData"] = Array({Object(kItem), Object(kItem, {{"PieceIdx", "\"P401\""}})});
  // An empty entry counts as a key that must exist: "E001//E002" fails for the gap between its
  // slashes, and "" fails as a list of one empty entry. E003 and E004 pass because this test adds
  // them to the enemy table.
  t.texts["StageEnemyData"] =
      Array({Stage("2", "\"E001//E002\""), Stage("1", "\"\""), Stage("3", "\"E003/E004\"")});
  EXPECT_FALSE(t.Load());
  // Errors follow table order, then element order, then the order of keys inside a field. The
  // index is the element's place, not its stage number: StageEnemyData[0] here is stage 2.
  EXPECT_EQ(t.errors, (std::vector<std::string>{
                          "EnemyData[1].Fusion: \"E009\" is not an enemy kind",
                          "EnemyData[3].Fusion: \"e001\" is not an enemy kind",
                          "EnemyData[3].Fusion: \"E001 \" is not an enemy kind",
                          "PieceData[0].NextPiece: \"P999\" is not a piece kind",
                          "PickerItemData[1].PieceIdx: \"P401\" is not a piece kind",
                          "StageEnemyData[0].Enemys: \"\" is not an enemy kind",
                          "StageEnemyData[1].Enemys: \"\" is not an enemy kind",
                      }));
  // Full lists show that joins are checked after loading and that a broken one does not discard
  // records.
  EXPECT_EQ(t.Sizes(), (std::vector<std::size_t>{4, 3, 2, 3}));
}

TEST(GameDataLoader, AnEmptyShopIsAnError) {
  TableSet t;
  // An empty array is valid JSON and passes the array check, so it takes a separate rule to refuse
  // it.
  t.texts["PickerItemData"] = "[]";
  EXPECT_FALSE(t.Load());
  EXPECT_EQ(t.errors, std::vector<std::string>{"PickerItemData: the shop table is empty"});
}

// Every value of a number member that the format accepts, by what the load does with it: refused
// when the run could not go on (an enemy that never reaches the end of the path stalls its stage),
// warned and played as written when it is merely unusual (gold saturates, a gap below 0 waits
// nothing, one over an hour is a long wait, a scale of 0 draws the enemy at no size).
TEST(GameDataLoader, ValuesThatStallARunAreRefusedAndUnusualOnesWarned) {
  // Loads means no message at all, Warned means Load returns true with one warning, and Refused
  // means it returns false with one error.
  enum class Outcome { Loads, Warned, Refused };
  struct Case {
    const char* table;
    Members changes;
    Outcome outcome;
    std::string message;  // the error or the warning
  };
  const std::string usual = " is outside the usual range (";
  // The limits belong to the usual range: gold of 0 and 1000000 and a gap of 3600 load silently,
  // while 1000001 and 3600.5 warn. A speed of 1e-50 is above 0 as a double but below the smallest
  // positive float, about 1.4e-45, and gets a message of its own. It is spelled out in zeros
  // because the number format refuses exponents, although messages may print them, as in 1e+300.
  const Case cases[] = {
      {"EnemyData", {{"Speed", "0"}}, Outcome::Refused, "EnemyData[0].Speed: 0 is not above 0"},
      {"EnemyData", {{"Speed", "-2"}}, Outcome::Refused, "EnemyData[0].Speed: -2 is not above 0"},
      {"EnemyData",
       {{"Speed", "0.00000000000000000000000000000000000000000000000001"}},
       Outcome::Refused,
       "EnemyData[0].Speed: 1e-50 is too small to move"},
      {"EnemyData", {{"Speed", "0.001"}, {"Scale", "0.01"}}, Outcome::Loads, ""},
      {"EnemyData",
       {{"Scale", "0"}},
       Outcome::Warned,
       "EnemyData[0].Scale: 0" + usual + "above 0); played as written"},
      {"EnemyData",
       {{"Scale", "-1.5"}},
       Outcome::Warned,
       "EnemyData[0].Scale: -1.5" + usual + "above 0); played as written"},
      {"PickerItemData", {{"Gold", "1000000"}}, Outcome::Loads, ""},
      {"PickerItemData", {{"Gold", "0"}}, Outcome::Loads, ""},
      {"PickerItemData",
       {{"Gold", "-1"}},
       Outcome::Warned,
       "PickerItemData[0].Gold: -1" + usual + "0 to 1000000); played as written"},
      {"PickerItemData",
       {{"Gold", "1000001"}},
       Outcome::Warned,
       "PickerItemData[0].Gold: 1000001" + usual + "0 to 1000000); played as written"},
      {"PickerItemData",
       {{"Gold", "2147483647"}},
       Outcome::Warned,
       "PickerItemData[0].Gold: 2147483647" + usual + "0 to 1000000); played as written"},
      {"StageEnemyData", {{"RewardGold", "1000000"}, {"SpawnGapSec", "3600"}}, Outcome::Loads, ""},
      {"StageEnemyData", {{"RewardGold", "0"}, {"SpawnGapSec", "0"}}, Outcome::Loads, ""},
      {"StageEnemyData",
       {{"RewardGold", "-1"}},
       Outcome::Warned,
       "StageEnemyData[0].RewardGold: -1" + usual + "0 to 1000000); played as written"},
      {"StageEnemyData",
       {{"RewardGold", "-2147483648"}},
       Outcome::Warned,
       "StageEnemyData[0].RewardGold: -2147483648" + usual + "0 to 1000000); played as written"},
      {"StageEnemyData",
       {{"RewardGold", "2147483647"}},
       Outcome::Warned,
       "StageEnemyData[0].RewardGold: 2147483647" + usual + "0 to 1000000); played as written"},
      {"StageEnemyData",
       {{"SpawnGapSec", "-0.5"}},
       Outcome::Warned,
       "StageEnemyData[0].SpawnGapSec: -0.5" + usual + "0 to 3600); played as written"},
      {"StageEnemyData",
       {{"SpawnGapSec", "3600.5"}},
       Outcome::Warned,
       "StageEnemyData[0].SpawnGapSec: 3600.5" + usual + "0 to 3600); played as written"},
      {"StageEnemyData",
       {{"SpawnGapSec", "1" + std::string(300, '0')}},
       Outcome::Warned,
       "StageEnemyData[0].SpawnGapSec: 1e+300" + usual + "0 to 3600); played as written"},
  };
  for (const Case& c : cases) {
    TableSet t;
    const std::string table = c.table;
    // Only the first record is changed. kCluster stays in the table because the default stage
    // lists E002, and a join error would spoil the exact comparison below.
    if (table == "EnemyData") t.texts[table] = Array({Object(kCoal, c.changes), Object(kCluster)});
    if (table == "PickerItemData") t.texts[table] = Array({Object(kItem, c.changes)});
    if (table == "StageEnemyData") t.texts[table] = Array({Object(kStage, c.changes)});
    const std::string what = table + " " + testing::PrintToString(c.changes);
    EXPECT_EQ(t.Load(), c.outcome != Outcome::Refused) << what;
    // Both lists are compared for every outcome, so a refused value must not warn as well, and a
    // warned one must not add an error.
    EXPECT_EQ(t.errors, c.outcome == Outcome::Refused ? std::vector<std::string>{c.message}
                                                      : std::vector<std::string>{})
        << what;
    EXPECT_EQ(t.warnings,
              c.outcome == Outcome::Warned ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << what;
  }
}

// The first record of a key wins every lookup; a later one is legal and gets a warning.
TEST(GameDataLoader, RepeatedKeysLoadWithAWarning) {
  TableSet t;
  // The last record shares the key E001 but has another HP, so the warning depends on the key
  // alone and not on identical records.
  t.texts["EnemyData"] = Array({Object(kCoal), Object(kCluster), Object(kCoal, {{"HP", "99"}})});
  t.texts["PieceData"] = Array({Object(kPiece1), Object(kPiece2), Object(kPiece3), Object(kPiece1)});
  t.texts["PickerItemData"] = Array({Object(kItem), Object(kItem, {{"Gold", "9"}})});
  EXPECT_TRUE(t.Load()) << testing::PrintToString(t.errors);
  EXPECT_EQ(t.warnings,
            (std::vector<std::string>{
                "EnemyData[2].EnemyIdx: \"E001\" repeats the key of EnemyData[0], which every lookup "
                "returns",
                "PieceData[3].PieceIdx: \"P101\" repeats the key of PieceData[0], which every lookup "
                "returns",
                "PickerItemData[1].PieceIdx: \"P101\" repeats the key of PickerItemData[0], which every "
                "lookup returns",
            }));
}

// Outside text that would crash or flood a message: it is refused with a short, safe message.
TEST(GameDataLoader, HostileTextGivesAShortSafeError) {
  struct Case {
    const char* what;
    std::string enemyText;
    std::string error;
  };
  // Five million zeros after a 1: the format allows it as a decimal, but it is far too large for a
  // double.
  const std::string longNumber = "1" + std::string(5'000'000, '0');
  // The bad byte's literal is split in two because a hex escape takes every hex digit after it,
  // and the "a" of "al" is one. The UTF-16 text gives its length, 6, since it holds zero bytes
  // that would otherwise end it early. 1e400 is a bare number and fails in the JSON parser, while
  // the long number is quoted, passes the parser and fails on conversion. Its message quotes just
  // the first 60 characters, a 1 and 59 zeros.
  const Case cases[] = {
      {"nested 500000 deep", std::string(500'000, '[') + std::string(500'000, ']'),
       "EnemyData: invalid JSON: nested deeper than 128 levels at [0][0]"},
      {"byte 0xFF in a string",
       Array({Object(kCoal, {{"SpritePath",
                              "\"Co\xFF"
                              "al\""}})}),
       "EnemyData: invalid JSON: parse error at line 1, column 37: syntax error while parsing value - "
       "invalid "
       "string: ill-formed UTF-8 byte; last read: '\"Co\\xFF'"},
      {"UTF-16 text", std::string("\xFF\xFE[\0]\0", 6),
       "EnemyData: invalid JSON: parse error at line 1, column 1"},
      {"number beyond double range", Array({Object(kCoal, {{"HP", "1e400"}})}),
       "EnemyData: invalid JSON: number overflow parsing '1e400'"},
      {"5 MB number", Array({Object(kCoal, {{"HP", "\"" + longNumber + "\""}})}),
       "EnemyData[0].HP: \"" + std::string(60, longNumber[0]).replace(1, 59, std::string(59, '0')) +
           "\"... is too large"},
  };
  for (const Case& c : cases) {
    TableSet t;
    t.texts["EnemyData"] = c.enemyText;
    EXPECT_FALSE(t.Load()) << c.what;
    ASSERT_EQ(t.errors.size(), 1u) << c.what;
    // The printed message is cut to 300 characters, so a failure here cannot flood the test log
    // with megabytes of input.
    EXPECT_EQ(t.errors[0].rfind(c.error, 0), 0u) << c.what << ": " << t.errors[0].substr(0, 300);
    EXPECT_LT(t.errors[0].size(), 700u) << c.what;
    // The byte may appear spelled out as \xFF, as the second case expects, but not raw, which
    // would make the message itself invalid UTF-8.
    EXPECT_EQ(t.errors[0].find('\xFF'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace game
