/*
 * Loads scenes whose JSON text also defines prefabs, then copies those prefabs with
 * Scene::Instantiate at different moments: before Build, during it and after it. The moment
 * decides when a copy's Awake and Start run, which the tests read from a log shared by the
 * LoaderLife components. Other tests cover references inside a copy, activation and names that
 * can't be resolved.
 */
#include "engine/scene/json_prefab_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/loader_test_types.h"

namespace engine {
namespace {

using loadertest::Life;
using loadertest::Pool;
using loadertest::Probe;

class JsonPrefabSourceTest : public ::testing::Test {
 protected:
  JsonPrefabSourceTest() {
    loadertest::RegisterTypes();
    Life::log = &log;
  }
  // Life::log is static and would otherwise point at this fixture's vector after it is gone.
  ~JsonPrefabSourceTest() override { Life::log = nullptr; }

  // A failed ASSERT_TRUE marks the test as failed but leaves only this helper; the test body goes
  // on.
  void LoadOk(std::string_view text) {
    const SceneLoadResult r = SceneLoader::LoadText(scene, text, "test.json");
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
  }

  std::vector<std::string> log;
  Scene scene;
};

// The prefab has two objects, each with a LoaderLife, so one copy adds two objects and four log
// lines. "_obj" names its target without a leading slash, which makes it relative to the copy.
constexpr const char* kUnitScene = R"json({
  "prefabs": {
    "Unit": { "components": [ { "type": "LoaderLife", "_id": "unit" }, { "type": "LoaderProbe", "_obj": "Part" } ],
              "children": [ { "name": "Part", "components": [ { "type": "LoaderLife", "_id": "part" } ] } ] }
  },
  "objects": [ { "name": "Board", "components": [ { "type": "LoaderLife", "_id": "board" } ] } ]
})json";

TEST_F(JsonPrefabSourceTest, CopiesMadeDuringPlayAreSetUpAtOnce) {
  LoadOk(kUnitScene);
  // Loading alone wakes nothing; that waits for Build.
  EXPECT_TRUE(log.empty());
  scene.Build();
  EXPECT_EQ(log, (std::vector<std::string>{"awake board", "start board"}));
  log.clear();

  GameObject* board = scene.Find("/Board");
  const std::size_t before = scene.ObjectCount();
  GameObject* a = scene.Instantiate("Unit", board);
  // Both Awakes and both Starts have run by the time Instantiate returns, with every Awake in the
  // copy ahead of its first Start.
  EXPECT_EQ(log, (std::vector<std::string>{"awake unit", "awake part", "start unit", "start part"}));
  GameObject* b = scene.Instantiate("Unit", board);
  EXPECT_EQ(log.size(), 8u);
  // Two copies of two objects each; the prefab itself doesn't count as objects in the scene.
  EXPECT_EQ(scene.ObjectCount(), before + 4);

  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), board);
  EXPECT_EQ(board->Children(), (std::vector<GameObject*>{a, b}));
  // Each copy's reference leads to its own Part, not to the Part of the first copy.
  EXPECT_EQ(a->GetComponent<Probe>()->_obj, a->FindChild("Part"));
  EXPECT_EQ(b->GetComponent<Probe>()->_obj, b->FindChild("Part"));
  EXPECT_NE(a->FindChild("Part"), b->FindChild("Part"));
  EXPECT_TRUE(scene.GetLog().Lines().empty());
}

TEST_F(JsonPrefabSourceTest, UnknownNameBuildsNothing) {
  EXPECT_EQ(scene.Instantiate("Unit"), nullptr) << "a scene without a prefab source";
  LoadOk(kUnitScene);
  const std::size_t before = scene.ObjectCount();
  // Names are matched exactly, so the trailing space makes this an unknown prefab.
  EXPECT_EQ(scene.Instantiate("Unit "), nullptr);
  EXPECT_EQ(scene.Instantiate(""), nullptr);
  EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(JsonPrefabSourceTest, CopiesMadeBeforeBuildWaitForIt) {
  LoadOk(kUnitScene);
  GameObject* a = scene.Instantiate("Unit");
  EXPECT_TRUE(log.empty());
  scene.Build();
  // The copy joins the scene's own objects: all of them wake first, then all start, in the same
  // order.
  EXPECT_EQ(log, (std::vector<std::string>{"awake board", "awake unit", "awake part", "start board",
                                           "start unit", "start part"}));
  EXPECT_EQ(a->GetComponent<Probe>()->_obj, a->FindChild("Part"));
}

// A pool copies its template while the scene builds: the copies wake in the same walk, once each,
// and start with everything else.
TEST_F(JsonPrefabSourceTest, PoolCopiesDuringBuildWakeOnce) {
  LoadOk(R"json({
    "prefabs": { "Piece": { "components": [ { "type": "LoaderLife", "_id": "piece" } ] } },
    "objects": [ { "name": "Pool", "components": [ { "type": "LoaderLife", "_id": "pool" },
                                                    { "type": "LoaderPool", "_template": "Piece", "_copies": 13 } ] },
                 { "name": "After", "components": [ { "type": "LoaderLife", "_id": "after" } ] } ]
  })json");
  scene.Build();
  Pool* pool = scene.Find("/Pool")->GetComponent<Pool>();
  ASSERT_EQ(pool->made.size(), 13u);
  // The copies become children of the pool's object in the order they were made.
  EXPECT_EQ(scene.Find("/Pool")->Children(), pool->made);

  // The pieces wake after "after", although their parent comes earlier in the file: objects added
  // during the walk take their turn behind those already there.
  std::vector<std::string> expected{"awake pool", "awake after"};
  expected.insert(expected.end(), 13, "awake piece");
  expected.push_back("start pool");
  expected.push_back("start after");
  expected.insert(expected.end(), 13, "start piece");
  EXPECT_EQ(log, expected);
}

TEST_F(JsonPrefabSourceTest, CopyTakesTheActivationOfItsParentAndPrefab) {
  LoadOk(R"json({
    "prefabs": { "Hidden": { "active": false, "children": [ { "name": "C" } ] }, "Shown": {} },
    "objects": [ { "name": "Off", "active": false } ]
  })json");
  scene.Build();
  GameObject* hidden = scene.Instantiate("Hidden");
  EXPECT_FALSE(hidden->ActiveSelf());
  // C's own flag isn't set to off in the prefab; it is inactive through its parent.
  EXPECT_FALSE(hidden->FindChild("C")->ActiveInHierarchy());
  GameObject* underOff = scene.Instantiate("Shown", scene.Find("/Off"));
  // The copy keeps the flag of its prefab, and only the inactive parent holds it back.
  EXPECT_TRUE(underOff->ActiveSelf());
  EXPECT_FALSE(underOff->ActiveInHierarchy());
}

// Checked at load, a prefab can still name a scene object that play has since renamed: the copy
// is built, the field left unset and the fault logged.
TEST_F(JsonPrefabSourceTest, VanishedScenePathIsLoggedNotFatal) {
  LoadOk(R"json({
    "prefabs": { "P": { "components": [ { "type": "LoaderProbe", "_obj": "/Managers" } ] } },
    "objects": [ { "name": "Managers" } ]
  })json");
  scene.Build();
  // The leading slash in "/Managers" makes it a path from the scene's roots. It resolved when the
  // text was loaded, but paths go by current names, so this rename breaks it for later copies.
  scene.Find("/Managers")->SetName("Renamed");
  GameObject* copy = scene.Instantiate("P");
  ASSERT_NE(copy, nullptr);
  // A reference that can't be resolved ends up null, and the log line gives its place within the
  // prefab.
  EXPECT_EQ(copy->GetComponent<Probe>()->_obj, nullptr);
  EXPECT_EQ(
      scene.GetLog().Lines(),
      (std::vector<std::string>{"test.json: prefabs.P.components[0]._obj: no object at \"/Managers\""}));
}

}  // namespace
}  // namespace engine
