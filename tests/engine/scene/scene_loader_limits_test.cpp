// Scene files made to crash, hang or exhaust the loader: each gives its error and builds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/loader_test_types.h"

namespace engine {
namespace {

// Feeds the loader generated documents that lie past a limit on nesting, copying or number range
// and compares the start of the resulting message. Small helpers build the JSON as text, and one
// parameterized test runs the table of cases, with a fresh scene for each. The tests after it
// cover the longest accepted prefab chain, the references a component requires, and the object
// bound while a scene makes copies. Test types are registered before each load, since many of the
// documents name them.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Objects nested `levels` deep through "children".
std::string NestedObjects(int levels) {
  // The innermost object is the bare {}, so there are levels - 1 wrappers around it. With the
  // outer braces and the arrays counted, the JSON is 2 * levels + 1 deep: 259 for 129 levels.
  return R"({ "objects": [ )" + Repeat(R"({ "children": [ )", levels - 1) + "{}" +
         Repeat(" ] }", levels - 1) + " ] }";
}

// Prefabs P0 .. P(n-1), each copying the next once.
std::string PrefabChain(int n) {
  std::string text = R"({ "prefabs": { )";
  for (int i = 0; i < n; ++i) {
    if (i) text += ", ";
    text += "\"P" + std::to_string(i) + "\": ";
    // The last prefab is empty and ends the chain, so a copy of P0 nests exactly n prefabs.
    text += i + 1 < n ? "{ \"children\": [ { \"prefab\": \"P" + std::to_string(i + 1) + "\" } ] }" : "{}";
  }
  return text + R"( }, "objects": [ { "prefab": "P0" } ] })";
}

// Nine unused prefabs, each holding ten copies of the next: ten-fold growth per level.
std::string PrefabFanOut() {
  std::string text = R"({ "prefabs": { )";
  for (int i = 1; i <= 9; ++i) {
    if (i > 1) text += ", ";
    text += "\"P" + std::to_string(i) + "\": { \"children\": [ ";
    // P9 gets no children, as there is no P10. Counting back from it, P9 builds 1 object, P8 11,
    // P7 111, P6 1111, P5 11111 and P4 111111, so P4 is the first to pass 100000.
    for (int k = 0; i < 9 && k < 10; ++k)
      text += std::string(k ? ", " : "") + "{ \"prefab\": \"P" + std::to_string(i + 1) + "\" }";
    text += " ] }";
  }
  return text + " } }";
}

std::string WithProbe(const std::string& fields) {
  return R"({ "objects": [ { "name": "A", "components": [ { "type": "LoaderProbe", )" + fields + " } ] } ] }";
}

struct Hostile {
  const char* what;
  std::string json;
  std::string error;  // the start of the one error
};

class SceneLoaderHostile : public ::testing::TestWithParam<Hostile> {
 protected:
  SceneLoaderHostile() { loadertest::RegisterTypes(); }
  Scene scene;
};

TEST_P(SceneLoaderHostile, GivesOneErrorAndIsRefused) {
  const SceneLoadResult r = SceneLoader::LoadText(scene, GetParam().json, "test.json");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(r.errors[0].rfind(GetParam().error, 0), 0u) << r.errors[0].substr(0, 400);
  EXPECT_LT(r.errors[0].size(), 3000u) << "messages stay short";
  EXPECT_FALSE(scene.Built());
  EXPECT_EQ(scene.GetPrefabSource(), nullptr);
}

// Counting the outer braces as level 1, the object at this path is level 263 and its children
// array 264, so the object inside that array is the first one too deep.
const std::string kDeepPath =
    "test.json: nested deeper than 264 levels at objects[0]" + Repeat(".children[0]", 130);

// ChildrenJustTooDeep stays under 264 JSON levels, so it reaches the separate limit of 128
// objects. In the chain of 20000, P19935 to P19999 are 65 prefabs, one too many. For "Tall",
// substr drops the 15 characters before the outermost object and the 4 after it; its 100 levels
// start at level 41 and end at 140, though both parts are within 128 alone. The value 1e300 fits a
// double but not a float, while 1e400 already fails in parsing.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneLoaderHostile,
    ::testing::Values(
        Hostile{"ChildrenTenThousandDeep", NestedObjects(10'000), kDeepPath},
        Hostile{"ChildrenJustTooDeep", NestedObjects(129),
                "test.json: objects[0]" + Repeat(".children[0]", 128) +
                    ": objects nested deeper than 128 levels"},
        Hostile{"PrefabChainOfTwentyThousand", PrefabChain(20'000),
                "test.json: prefabs.P19935: prefab copies nested deeper than 64 prefabs"},
        Hostile{"PrefabChainOfSixtyFive", PrefabChain(65),
                "test.json: prefabs.P0: prefab copies nested deeper than 64 prefabs"},
        Hostile{"PrefabFanOut", PrefabFanOut(),
                "test.json: prefabs.P4: a copy builds more than 100000 objects"},
        Hostile{"PrefabDeepInsideDeepObjects",
                R"({ "prefabs": { "Tall": )" + NestedObjects(100).substr(15, NestedObjects(100).size() - 19) +
                    R"( }, "objects": [ )" + Repeat(R"({ "children": [ )", 40) + R"({ "prefab": "Tall" })" +
                    Repeat(" ] }", 40) + " ] }",
                "test.json: objects[0]: objects nested deeper than 128 levels"},
        Hostile{"NumberBeyondDoubleRange", WithProbe(R"("_ratio": 1e400)"),
                "test.json: number overflow parsing '1e400'"},
        Hostile{"FiftyMegabyteNumber", WithProbe(R"("_ratio": 1)" + std::string(2'000'000, '0')),
                "test.json: number overflow parsing '10000000000"},
        Hostile{
            "ComponentIndexBeyond32Bits", WithProbe(R"("_target": ".@99999999999999999999")"),
            "test.json: objects[0].components[0]._target: bad component index in \".@99999999999999999999\""},
        Hostile{"IntegerBeyondItsField", WithProbe(R"("_small": 300)"),
                "test.json: objects[0].components[0]._small: 300 is outside the range 0 to 255"},
        Hostile{
            "IntegerBeyond32Bits", WithProbe(R"("_count": 1099511627776)"),
            "test.json: objects[0].components[0]._count: 1099511627776 is outside the range -2147483648 to "
            "2147483647"},
        Hostile{"IntegerBeyond64Bits", WithProbe(R"("_count": 18446744073709551615)"),
                "test.json: objects[0].components[0]._count: 18446744073709551615 is outside the range"},
        Hostile{"FloatBeyondItsField", WithProbe(R"("_speed": 1e300)"),
                "test.json: objects[0].components[0]._speed: 1e+300 is too large"},
        Hostile{"PositionBeyondFloat", R"({ "objects": [ { "position": [1e300, 0] } ] })",
                "test.json: objects[0].position[0]: the number is too large"},
        Hostile{"LayerBeyond64Bits", R"({ "objects": [ { "layer": 18446744073709551615 } ] })",
                "test.json: objects[0].layer: out of range"},
        Hostile{"NotUtf8", "{ \"objects\": [ { \"name\": \"\xFF\" } ] }",
                "test.json: parse error at line 1, column 27: syntax error while parsing value - invalid "
                "string: ill-formed "
                "UTF-8 byte; last read: '\"\\xFF'"}),
    [](const auto& info) { return std::string(info.param.what); });

// P0 to P63 is the longest chain accepted; one more prefab gives the PrefabChainOfSixtyFive error.
TEST(SceneLoaderLimits, SixtyFourPrefabsDeepStillLoad) {
  loadertest::RegisterTypes();
  Scene chain;
  const SceneLoadResult r = SceneLoader::LoadText(chain, PrefabChain(64), "test.json");
  EXPECT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
}

// A component's references that its code needs are checked once they resolve, with the object's path.
TEST(SceneLoaderRequired, EachMissingReferenceIsNamedWithItsObject) {
  loadertest::RegisterTypes();
  Scene scene;
  const SceneLoadResult r = SceneLoader::LoadText(scene, R"json({
    "prefabs": { "Unit": { "components": [ { "type": "LoaderNeeds", "_targets": [] } ] } },
    "objects": [
      { "name": "Fine", "components": [ { "type": "LoaderTarget" },
          { "type": "LoaderNeeds", "_obj": "/Fine", "_targets": ["/Fine"] } ] },
      { "name": "M", "children": [ { "name": "N", "components": [ { "type": "LoaderTarget" },
          { "type": "LoaderNeeds", "_obj": null, "_targets": ["/Fine", null] } ] } ] }
    ]
  })json",
                                                  "test.json");
  EXPECT_FALSE(r.ok);
  // The order is compared too: document objects first, then prefabs. Unit is checked although
  // nothing copies it, and its empty _targets list is accepted, whereas a null element is reported
  // by its index.
  EXPECT_EQ(r.errors,
            (std::vector<std::string>{
                "test.json: objects[1].children[0].components[1]._obj: LoaderNeeds needs this reference: "
                "is not set (on \"/M/N\")",
                "test.json: objects[1].children[0].components[1]._targets: LoaderNeeds needs this "
                "reference: [1] is null (on \"/M/N\")",
                "test.json: prefabs.Unit.components[0]._obj: LoaderNeeds needs this reference: is not "
                "set (on \"/Unit\")",
                "test.json: prefabs.Unit.components[0]: LoaderNeeds needs a LoaderTarget beside it (on "
                "\"/Unit\")",
            }));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Copies made during play stop at the scene's bound, each refused copy logged with its prefab.
TEST(SceneLoaderLimits, CopiesDuringPlayStopAtTheSceneBound) {
  loadertest::RegisterTypes();
  std::string leaves;
  for (int i = 0; i < 400; ++i) leaves += std::string(i ? ", " : "") + "{}";
  std::string rows;
  for (int i = 0; i < 100; ++i) rows += std::string(i ? ", " : "") + R"({ "prefab": "Row" })";
  // A Row is 1 + 400 = 401 objects and a Block 1 + 100 * 401 = 40101, below the 100000 allowed for
  // one prefab, so the load itself succeeds.
  const std::string text = R"({ "prefabs": { "Row": { "children": [ )" + leaves +
                           R"( ] }, "Block": { "children": [ )" + rows +
                           R"( ] } }, "objects": [ { "name": "Pool", "components": [
                             { "type": "LoaderPool", "_template": "Block", "_copies": 13 } ] } ] })";
  Scene scene;
  const SceneLoadResult r = SceneLoader::LoadText(scene, text, "test.json");
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
  scene.Build();
  const auto* pool = scene.Find("/Pool")->GetComponent<loadertest::Pool>();
  ASSERT_EQ(pool->made.size(), 13u);
  int made = 0;
  // A refused copy leaves a null entry, so the list still has 13 elements.
  for (const GameObject* o : pool->made) made += o ? 1 : 0;
  // With the Pool object itself, 12 copies make 481213 objects and 13 would make 521314.
  EXPECT_EQ(made, 12) << "12 copies of 40101 objects fit under 500000, the 13th does not";
  EXPECT_LE(scene.ObjectCount(), 500000u);
  const auto& log = scene.GetLog().Lines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(),
            "test.json: prefabs.Block: not copied, the scene would hold more than 500000 objects");
}

}  // namespace
}  // namespace engine
