// Scenes that leave out what the game's code relies on are refused at load, naming the object and
// the field, instead of crashing at the first stage.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/register_engine_types.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "game/flow/play_info_manager.h"
#include "game/register_game_types.h"

namespace game {
namespace {

// A path, a spawn point, one pooled enemy with its companions, a bench and a board tile.
std::string Scene(const std::string& enemyManager, const std::string& tileManager = R"(
        "_playTiles": ["/Board/Play"], "_waitTiles": ["/Board/Wait"])",
                  const std::string& enemyParts = R"(
        { "type": "EnemyHealthManager" }, { "type": "EnemyMoveManager" }, { "type": "EnemyAnimManager" })") {
  // The three arguments are pasted verbatim after a comma, so each must be a non-empty JSON
  // fragment without a leading or trailing comma. The expected errors depend on the order here:
  // Spawn, P0, P1, Pool, Board and Managers are objects[0] to objects[5], so a new top-level
  // object ahead of Managers shifts the paths in the cases.
  return R"({ "objects": [
    { "name": "Spawn" }, { "name": "P0" }, { "name": "P1" },
    { "name": "Pool", "children": [ { "name": "E0", "components": [ { "type": "Enemy" },)" +
         enemyParts + R"( ] } ] },
    { "name": "Board", "children": [ { "name": "Play", "components": [ { "type": "PlayTile" } ] },
                                     { "name": "Wait", "components": [ { "type": "WaitTile" } ] } ] },
    { "name": "Managers", "components": [
      { "type": "EnemyManager", )" +
         enemyManager + R"( },
      { "type": "TileManager", )" +
         tileManager + R"( } ] }
  ] })";
}

// Complete on its own, so a case that passes it can only be refused for its tiles or its enemy's
// components.
const std::string kEnemyManager =
    R"("_spawnTr": "/Spawn", "_pointsTr": ["/P0", "/P1"], "_enemies": ["/Pool/E0"])";

// One refused scene. The text in what becomes the test's name suffix, so it must be unique and
// hold only letters, digits and underscores.
struct Missing {
  const char* what;
  std::string json;
  // The full list in the order reported, not a sample of it.
  std::vector<std::string> errors;
};

class RequiredReferences : public ::testing::TestWithParam<Missing> {
 protected:
  // Runs once per case, so the types are registered repeatedly within one process, each time
  // before the load that needs them.
  RequiredReferences() {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
  }
  engine::Scene scene;
};

TEST_P(RequiredReferences, AreNamedAndTheSceneIsRefused) {
  const engine::SceneLoadResult r = engine::SceneLoader::LoadText(scene, GetParam().json, "Main.json");
  EXPECT_FALSE(r.ok);
  // Exact equality: an extra, missing or reordered message fails. The cases with two errors also
  // show that loading goes on past the first fault.
  EXPECT_EQ(r.errors, GetParam().errors);
}

// Fits the EnemyManager only, as components[0]; the TileManager cases spell out components[1]
// themselves.
const std::string kManagers = "Main.json: objects[5].components[0].";
const std::string kOn = " (on \"/Managers\")";

// An absent field and an explicit null give the same message, while a null inside a list is named
// by its zero-based index. Empty tile lists add no error of their own. The countdown 1099511627776
// is 2 to the 40th, whose low 32 bits are all zero, so a range check made after narrowing would
// see a valid 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RequiredReferences,
    ::testing::Values(
        Missing{"SpawnPointMissing",
                Scene(R"("_pointsTr": ["/P0"], "_enemies": ["/Pool/E0"])"),
                {kManagers + "_spawnTr: EnemyManager needs this reference: is not set" + kOn}},
        Missing{"SpawnPointNull",
                Scene(R"("_spawnTr": null, "_pointsTr": ["/P0"], "_enemies": ["/Pool/E0"])"),
                {kManagers + "_spawnTr: EnemyManager needs this reference: is not set" + kOn}},
        Missing{"NullWaypoint",
                Scene(R"("_spawnTr": "/Spawn", "_pointsTr": ["/P0", null], "_enemies": ["/Pool/E0"])"),
                {kManagers + "_pointsTr: EnemyManager needs this reference: [1] is null" + kOn}},
        Missing{"NullPoolEnemy",
                Scene(R"("_spawnTr": "/Spawn", "_pointsTr": ["/P0"], "_enemies": [null, "/Pool/E0"])"),
                {kManagers + "_enemies: EnemyManager needs this reference: [0] is null" + kOn}},
        Missing{
            "NullTiles",
            Scene(kEnemyManager, R"("_playTiles": [null], "_waitTiles": ["/Board/Wait", null])"),
            {"Main.json: objects[5].components[1]._playTiles: TileManager needs this reference: [0] is null" +
                 kOn,
             "Main.json: objects[5].components[1]._waitTiles: TileManager needs this reference: [1] is null" +
                 kOn}},
        Missing{"EnemyWithoutItsCompanions",
                Scene(kEnemyManager, R"("_playTiles": [], "_waitTiles": [])", R"(
        { "type": "EnemyMoveManager" })"),
                {"Main.json: objects[3].children[0].components[0]: Enemy needs an EnemyHealthManager on its "
                 "object "
                 "or below it (on \"/Pool/E0\")",
                 "Main.json: objects[3].children[0].components[0]: Enemy needs an EnemyAnimManager on its "
                 "object or "
                 "below it (on \"/Pool/E0\")"}},
        Missing{
            "CountDownBeyondItsField",
            R"({ "objects": [ { "components": [ { "type": "PlayInfoManager", "_readyCountSec": 1099511627776 } ] } ] })",
            {"Main.json: objects[0].components[0]._readyCountSec: 1099511627776 is outside the range "
             "-2147483648 to 2147483647"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart to the refusals: the default tiles and enemy parts raise no error by themselves.
TEST(RequiredReferencesComplete, TheSameSceneWithEverythingSetLoads) {
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  engine::Scene scene;
  const engine::SceneLoadResult r = engine::SceneLoader::LoadText(scene, Scene(kEnemyManager), "Main.json");
  EXPECT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
}

// Gold and lives stop at the ends of int: a reward of INT_MAX on top of gold never wraps negative.
TEST(PlayInfoManagerArithmetic, GoldAndLivesSaturate) {
  PlayInfoManager p;
  p._curGold = 5;
  p.AddGold(INT_MAX);
  EXPECT_EQ(p._curGold, INT_MAX);
  p.AddGold(INT_MAX);
  EXPECT_EQ(p._curGold, INT_MAX);
  // Gold may be negative: INT_MIN + 1 - 10 lies 9 below the range and stops at INT_MIN.
  p._curGold = INT_MIN + 1;
  p.SpendGold(10);
  EXPECT_EQ(p._curGold, INT_MIN);
  // Spending a negative amount adds gold. INT_MIN has no positive counterpart in int, so negating
  // the amount first would overflow or clamp; the exact difference is 0.
  p.SpendGold(INT_MIN);
  EXPECT_EQ(p._curGold, 0);
  // INT_MAX - 2 + 5 would pass the top by 3.
  p._curLife = INT_MAX - 2;
  p.AddLife(5);
  EXPECT_EQ(p._curLife, INT_MAX);
}

}  // namespace
}  // namespace game
