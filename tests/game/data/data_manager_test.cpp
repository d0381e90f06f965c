/*
 * Checks the lookups over the game's data tables and the loading that fills them. Lookup tests
 * write the lists directly. Loading tests go through GetGameData with a function that returns a
 * table's text, or through building a scene whose services may hold resources. Loading stops at
 * the first table with an error, which is kept in LoadErrors and, in a scene, also written to the
 * log. The shipped tables are then checked against each other, since their records refer to one
 * another by key.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

TEST(DataManager, LookupsReturnTheFirstExactMatchOrNothing) {
  DataManager dm;
  // Filled by hand without a load, so lookups do not depend on Loaded. Numbers are out of order
  // and 1 appears twice, which would trip a search that used the stage as an index or expected
  // sorted records.
  dm._stageEnemyDataList = {
      {3, "E003", 1.0, 7}, {1, "E001", 1.0, 5}, {2, "E002", 1.0, 6}, {1, "E009", 2.0, 99}};
  dm._enemyDataList = {
      {"E001", "Coal", 10, 1, "0", 1}, {"E001", "Later", 99, 1, "0", 1}, {" E002", "", 1, 1, "0", 1}};
  dm._pickerItemDataList = {{"P101", 3}, {"P102", 4}, {"P101", 9}};
  dm._pieceDataList = {{"P101", "P201", 1, "Spade", "Red"}, {"P101", "P999", 2, "Heart", "Blue"}};

  // Stages in any order are all found; a repeated number finds the first record.
  EXPECT_EQ(dm.GetStageEnemyData(3), &dm._stageEnemyDataList[0]);
  EXPECT_EQ(dm.GetStageEnemyData(2), &dm._stageEnemyDataList[2]);
  EXPECT_EQ(dm.GetStageEnemyData(1), &dm._stageEnemyDataList[1]);
  EXPECT_EQ(dm.GetStageEnemyData(0), nullptr);
  EXPECT_EQ(dm.GetStageEnemyData(4), nullptr);

  EXPECT_EQ(dm.GetEnemyData("E001"), &dm._enemyDataList[0]);
  // Keys are exact text: case and spaces count.
  EXPECT_EQ(dm.GetEnemyData("e001"), nullptr);
  EXPECT_EQ(dm.GetEnemyData("E002"), nullptr);
  EXPECT_EQ(dm.GetEnemyData(" E002"), &dm._enemyDataList[2]);
  EXPECT_EQ(dm.GetEnemyData(""), nullptr);

  // The shop offers the first record's price whichever duplicate the draw lands on.
  ASSERT_EQ(dm.GetPickerItemDataList("P101"), &dm._pickerItemDataList[0]);
  // The third record has the same key but costs 9; looking its key up leads back to the first, at
  // 3.
  EXPECT_EQ(dm.GetPickerItemDataList(dm._pickerItemDataList[2].PieceIdx)->Gold, 3);
  EXPECT_EQ(dm.GetPickerItemDataList("P102"), &dm._pickerItemDataList[1]);
  EXPECT_EQ(dm.GetPickerItemDataList("P103"), nullptr);

  EXPECT_EQ(dm.GetPieceData("P101"), &dm._pieceDataList[0]);
  // P201 appears only as the next piece of a record, and that field is not searched.
  EXPECT_EQ(dm.GetPieceData("P201"), nullptr);
}

TEST(DataManager, IsNotLoadedUntilALoadWithoutErrors) {
  DataManager dm;
  EXPECT_FALSE(dm.Loaded());
  // Every table is missing here, yet only the first is reported, because loading stops there.
  dm.GetGameData([](std::string_view) { return std::optional<std::string>(); });
  EXPECT_FALSE(dm.Loaded());
  EXPECT_EQ(dm.LoadErrors(), std::vector<std::string>{"EnemyData: resource not found"});
}

std::string RepoRoot() {
  // Relies on the fixtures directory lying two levels below the root.
  return std::string(MS_TEST_FIXTURES) + "/../..";
}

TEST(DataManager, TheShippedTablesLoadInASceneWithoutError) {
  // Declared outside the block below, so the resources outlive the scene that uses them.
  engine::Resources resources(RepoRoot() + "/Resources");
  engine::SceneServices services;
  services.resources = &resources;
  {
    engine::Scene scene(services);
    auto* dm = scene.CreateObject("Data")->AddComponent<DataManager>();
    auto* second = scene.CreateObject("Data2")->AddComponent<DataManager>();
    scene.Build();
    EXPECT_EQ(DataManager::_instance, dm);  // the first one wins
    // The second manager is not the shared instance but still loads its own tables.
    EXPECT_TRUE(second->Loaded());
    ASSERT_TRUE(dm->Loaded()) << testing::PrintToString(dm->LoadErrors());
    EXPECT_TRUE(scene.GetLog().Lines().empty());

    // Every kind of 4 shapes x 6 colors x 3 levels once; levels 1 and 2 merge into the same
    // shape and color one level up.
    std::set<std::tuple<std::string, std::string, int>> kinds;
    for (const PieceData& p : dm->_pieceDataList) {
      kinds.emplace(p.Shape, p.Color, p.Level);
      // A lookup gives the first match, so a later record with a repeated key would get the
      // earlier one's address and fail here.
      EXPECT_EQ(dm->GetPieceData(p.PieceIdx), &p) << p.PieceIdx << " is repeated";
      // Level 3 is the top, so there is no next piece to follow.
      if (p.Level == 3) continue;
      const PieceData* next = dm->GetPieceData(p.NextPiece);
      ASSERT_NE(next, nullptr) << p.PieceIdx;
      EXPECT_EQ(std::tie(next->Shape, next->Color, next->Level),
                std::make_tuple(p.Shape, p.Color, p.Level + 1))
          << p.PieceIdx;
    }
    EXPECT_EQ(dm->_pieceDataList.size(), 72u);
    // 72 = 4 * 6 * 3. With 72 records, 72 different kinds and, below, only allowed values in each,
    // every combination is there exactly once.
    EXPECT_EQ(kinds.size(), 72u);
    for (const auto& [shape, color, level] : kinds) {
      EXPECT_TRUE(std::set<std::string>({"Spade", "Diamond", "Heart", "Clover"}).count(shape)) << shape;
      EXPECT_TRUE(std::set<std::string>({"Red", "Yellow", "Blue", "Purple", "Green", "Grey"}).count(color))
          << color;
      EXPECT_TRUE(level >= 1 && level <= 3) << level;
    }

    // The shop sells each level-1 kind once.
    EXPECT_EQ(dm->_pickerItemDataList.size(), 24u);
    for (const PickerItemData& item : dm->_pickerItemDataList) {
      EXPECT_EQ(dm->GetPieceData(item.PieceIdx)->Level, 1) << item.PieceIdx;
      EXPECT_EQ(dm->GetPickerItemDataList(item.PieceIdx), &item) << item.PieceIdx;
      EXPECT_GT(item.Gold, 0);
    }

    // The kinds whose destroy effects the game names exist, and at least one kind splits.
    for (const char* idx : {"E001", "E002", "E003", "E004"}) EXPECT_NE(dm->GetEnemyData(idx), nullptr) << idx;
    bool splits = false;
    for (const EnemyData& e : dm->_enemyDataList) {
      // A slash separates keys, so finding one means the kind splits into at least two; a single
      // key would not count.
      splits = splits || e.Fusion.find('/') != std::string::npos;
      EXPECT_GT(e.HP, 0.0);
      EXPECT_GT(e.Speed, 0.0);
      EXPECT_GT(e.Scale, 0.0);
    }
    EXPECT_TRUE(splits);

    EXPECT_EQ(dm->_stageEnemyDataList.size(), 30u);
    for (const StageEnemyData& s : dm->_stageEnemyDataList) {
      EXPECT_GT(s.SpawnGapSec, 0.0);
      EXPECT_GT(s.RewardGold, 0);
    }
  }
  // The scene ended with the block above, and its manager must have cleared the shared pointer
  // with it, or it would dangle into the next test.
  EXPECT_EQ(DataManager::_instance, nullptr);
}

TEST(DataManager, ABrokenTableIsReportedToTheDebugLog) {
  engine::Resources resources(std::string(MS_TEST_FIXTURES) + "/data/broken");
  engine::SceneServices services;
  services.resources = &resources;
  engine::Scene scene(services);
  auto* dm = scene.CreateObject("Data")->AddComponent<DataManager>();
  scene.Build();
  EXPECT_FALSE(dm->Loaded());
  // The index starts at 0, so this is the second piece record.
  const std::vector<std::string> expected = {"PieceData[1].Level: \"2.5\" is not an integer"};
  EXPECT_EQ(dm->LoadErrors(), expected);
  EXPECT_EQ(scene.GetLog().Lines(), expected);
  // What was read before the error stays: the enemy table and the first piece. The item and stage
  // tables come later and are not reached, so callers must ask Loaded and not judge by a list
  // having records.
  EXPECT_EQ(dm->_enemyDataList.size(), 1u);
  EXPECT_EQ(dm->_pieceDataList.size(), 1u);
  EXPECT_TRUE(dm->_pickerItemDataList.empty());
  EXPECT_TRUE(dm->_stageEnemyDataList.empty());
}

TEST(DataManager, ASceneWithoutResourcesReportsTheFirstMissingTable) {
  // Built without services, so there are no resources to ask. That must end in the same error as a
  // missing table, not in a crash.
  engine::Scene scene;
  auto* dm = scene.CreateObject("Data")->AddComponent<DataManager>();
  scene.Build();
  EXPECT_FALSE(dm->Loaded());
  EXPECT_EQ(scene.GetLog().Lines(), std::vector<std::string>{"EnemyData: resource not found"});
}

}  // namespace
}  // namespace game
