/*
 * Loads small JSON documents into a scene and checks both the objects that result and the exact
 * wording and path of the errors. The fixture registers the test component types and owns the
 * scene that its helpers load into, so a test loads first and then looks objects up by path.
 * Successful loads cover field kinds, defaults, path resolution and prefab copies. Faulty ones
 * come from a table with one fault per document, plus a test that mixes several, and must leave
 * the scene unbuilt and without a prefab source. Loading from a file is covered at the end.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/loader_test_types.h"

namespace engine {
namespace {

using loadertest::Life;
using loadertest::Probe;
using loadertest::Suit;
using loadertest::Target;

// Registration happens in the constructor because a document that names an unregistered type is
// refused. GoogleTest makes a new fixture for each test, so scene starts empty, while the
// registration is repeated in the same process and has to tolerate that.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() { loadertest::RegisterTypes(); }
  // The name "test.json" stands in front of each message, so the expected errors in these tests
  // begin with it.
  SceneLoadResult Load(std::string_view text) { return SceneLoader::LoadText(scene, text, "test.json"); }
  // Returns void because the fatal ASSERT macros can be used only in functions that do. Tests that
  // expect errors call Load and inspect the result themselves.
  void LoadOk(std::string_view text) {
    const SceneLoadResult r = Load(text);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
    ASSERT_TRUE(r.errors.empty());
  }
  // Gives null both for a missing object and for one without a probe. Where an object carries two
  // probes, the tests reach the second through Components().
  Probe* ProbeAt(std::string_view path) {
    GameObject* o = scene.Find(path);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
  Scene scene;
};

// The document puts the probe before the objects and the prefab it names. The references can
// therefore be resolved only after the whole document has been read, and reordering the members
// would lose that check.
TEST_F(SceneLoaderTest, SetsEveryFieldKind) {
  LoadOk(R"json({
    "objects": [
      { "name": "A", "components": [
          { "type": "LoaderProbe", "_flag": true, "_count": -12, "_small": 200, "_speed": 2.5, "_ratio": 3,
            "_label": "hello", "_suit": "Diamond", "_offset": [1, 2], "_list": [3, 1, 2],
            "_bits": [true, false, true], "_names": ["x", "y"],
            "_obj": "/B/C", "_target": "B@1", "_objs": ["/B", null, "B/C"], "_targets": ["B", "/B@1"],
            "_spawn": "Thing",
            "_onClick": { "target": "/A", "component": "LoaderProbe", "method": "OnClicked", "arg": 4 } } ] },
      { "name": "B", "components": [ { "type": "LoaderTarget", "_value": 1 }, { "type": "LoaderTarget", "_value": 2 } ],
        "children": [ { "name": "C" } ] }
    ],
    "prefabs": { "Thing": {} }
  })json");
  Probe* p = ProbeAt("/A");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->_flag);
  EXPECT_EQ(p->_count, -12);
  EXPECT_EQ(p->_small, 200);
  EXPECT_FLOAT_EQ(p->_speed, 2.5f);
  // The document gives the integer 3 here: a floating-point field accepts it, while an integer
  // field refuses 2.5 (see FractionForInteger).
  EXPECT_DOUBLE_EQ(p->_ratio, 3.0);
  EXPECT_EQ(p->_label, "hello");
  EXPECT_EQ(p->_suit, Suit::Diamond);
  // The 7 is the value the probe already had. Two numbers overwrite x and y and leave the third
  // component alone.
  EXPECT_EQ(p->_offset, Vec3(1.0f, 2.0f, 7.0f)) << "[x, y] keeps z";
  EXPECT_EQ(p->_list, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(p->_bits, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(p->_names, (std::vector<std::string>{"x", "y"}));

  GameObject* b = scene.Find("/B");
  GameObject* c = scene.Find("/B/C");
  ASSERT_NE(c, nullptr);
  // The expected component is taken by position, not through the loader's path syntax, so "B@1" is
  // checked against something independent. The number after @ counts from 0 among components of
  // the wanted type, and a path without it means the first one.
  Target* second = static_cast<Target*>(b->Components()[1].get());
  EXPECT_EQ(p->_obj, c);
  EXPECT_EQ(p->_target, second);
  // A null in the list keeps its place as a null pointer, so the later elements do not move up.
  EXPECT_EQ(p->_objs, (std::vector<GameObject*>{b, nullptr, c}));
  EXPECT_EQ(p->_targets, (std::vector<Target*>{b->GetComponent<Target>(), second}));
  EXPECT_EQ(p->_spawn.name, "Thing");

  ASSERT_TRUE(p->_onClick.IsSet());
  // Invoking shows that the target, component and method names were bound to a real handler: the
  // "arg" of 4 arrives in clicked.
  p->_onClick.Invoke();
  EXPECT_EQ(p->clicked, 4);
  EXPECT_EQ(p->TypeName(), "LoaderProbe");
}

TEST_F(SceneLoaderTest, ObjectMembersAndDefaults) {
  LoadOk(R"json({ "objects": [
    { },
    { "name": "Board", "tag": "Tile", "layer": 8, "position": [1, 2], "scale": [2, 3],
      "children": [ { "name": "Off", "active": false, "position": [1, 1, -4],
                      "children": [ { "name": "Leaf" } ] },
                    { "name": "On", "scale": [1, 1, 5] } ] }
  ] })json");
  // The first object has no name in the document, so it is reached by its position among the
  // roots, which follows document order.
  ASSERT_EQ(scene.Roots().size(), 2u);
  GameObject* plain = scene.Roots()[0];
  EXPECT_EQ(plain->Name(), "GameObject");
  EXPECT_EQ(plain->Tag(), "Untagged");
  EXPECT_EQ(plain->Layer(), 0);
  EXPECT_TRUE(plain->ActiveSelf());
  EXPECT_EQ(plain->LocalPosition(), Vec3());
  EXPECT_EQ(plain->LocalScale(), Vec3(1, 1, 1));

  GameObject* board = scene.Find("/Board");
  EXPECT_EQ(board->Tag(), "Tile");
  EXPECT_EQ(board->Layer(), 8);
  // The scale [2, 3] leaves z at its default of 1, just as a two-number position leaves z alone.
  EXPECT_EQ(board->LocalScale(), Vec3(2, 3, 1));
  ASSERT_EQ(board->Children().size(), 2u);
  EXPECT_EQ(board->Children()[0]->Name(), "Off");
  EXPECT_EQ(board->Children()[1]->Name(), "On");
  EXPECT_EQ(scene.Find("/Board/On")->LocalScale(), Vec3(1, 1, 5));

  GameObject* off = scene.Find("/Board/Off");
  GameObject* leaf = scene.Find("/Board/Off/Leaf");
  EXPECT_FALSE(off->ActiveSelf());
  // Being inactive is not written down into children: Leaf keeps its own flag, and its state in
  // the hierarchy is worked out from its parents.
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(off->LocalPosition(), Vec3(1, 1, -4));
  // The parent's scale applies before its position: x is 1 + 2 * 1 = 3, y is 2 + 3 * 1 = 5 and z
  // is 0 + 1 * -4 = -4.
  EXPECT_EQ(off->Position(), Vec3(3, 5, -4));
}

// Relative paths in the document's own objects start at the scene root.
TEST_F(SceneLoaderTest, DocumentPathsResolveFromTheSceneRoot) {
  LoadOk(R"json({ "objects": [
    { "name": "A", "children": [ { "name": "B" } ],
      "components": [ { "type": "LoaderProbe", "_obj": "A/B", "_objs": ["/A", "Z", "Z/A/B"] } ] },
    { "name": "Z", "children": [ { "name": "A", "children": [ { "name": "B" } ] } ] }
  ] })json");
  Probe* p = ProbeAt("/A");
  // If the path started at the probe's own object, "A/B" would mean /A/A/B, which does not exist.
  // The second B under /Z/A shows that the full path decides, not the last names in it.
  EXPECT_EQ(p->_obj, scene.Find("/A/B"));
  EXPECT_EQ(p->_objs, (std::vector<GameObject*>{scene.Find("/A"), scene.Find("/Z"), scene.Find("/Z/A/B")}));
}

TEST_F(SceneLoaderTest, EachPrefabCopyPointsAtItsOwnObjects) {
  LoadOk(R"json({
    "prefabs": {
      "Enemy": { "tag": "Enemy", "layer": 8, "position": [0, 0, 3],
                 "components": [ { "type": "LoaderProbe", "_target": "Health", "_obj": ".",
                                   "_objs": ["Health/Bar", "/Managers"] } ],
                 "children": [ { "name": "Health", "components": [ { "type": "LoaderTarget" } ],
                                 "children": [ { "name": "Bar" } ] } ] }
    },
    "objects": [
      { "name": "Managers" },
      { "prefab": "Enemy", "name": "Enemy (1)", "position": [1, 2] },
      { "prefab": "Enemy", "name": "Enemy (2)", "position": [4, 5, 6], "active": false, "tag": "Boss", "layer": 9,
        "components": [ { "type": "LoaderProbe", "_obj": "Enemy (1)/Health" } ],
        "children": [ { "name": "Extra" } ] },
      { "name": "Holder", "children": [ { "prefab": "Enemy" } ] }
    ]
  })json");
  GameObject* e1 = scene.Find("/Enemy (1)");
  GameObject* e2 = scene.Find("/Enemy (2)");
  GameObject* e3 = scene.Find("/Holder/Enemy");
  // The loop and the checks after it dereference these pointers, so a missing copy has to end the
  // test here.
  ASSERT_TRUE(e1 && e2 && e3);
  for (GameObject* e : {e1, e2, e3}) {
    SCOPED_TRACE(e->Path());
    Probe* p = e->GetComponent<Probe>();
    // The expected objects are looked up from the copy e itself. A reference resolved once and
    // shared between copies would fail for at least two of the three.
    EXPECT_EQ(p->_target, e->FindChild("Health")->GetComponent<Target>());
    EXPECT_EQ(p->_obj, e);
    // Within a prefab, "Health/Bar" starts at the root of the copy, while the leading slash of
    // "/Managers" leads out to the scene, so the three copies share that one object.
    EXPECT_EQ(p->_objs, (std::vector<GameObject*>{e->FindChild("Health/Bar"), scene.Find("/Managers")}));
  }
  EXPECT_EQ(e1->Tag(), "Enemy");
  EXPECT_EQ(e1->Layer(), 8);
  // The prefab has [0, 0, 3] and the copy writes [1, 2], so the result is (1, 2, 3).
  EXPECT_EQ(e1->LocalPosition(), Vec3(1, 2, 3)) << "[x, y] keeps the prefab's z";
  EXPECT_TRUE(e1->ActiveInHierarchy());

  EXPECT_EQ(e2->Tag(), "Boss");
  EXPECT_EQ(e2->Layer(), 9);
  EXPECT_EQ(e2->LocalPosition(), Vec3(4, 5, 6));
  EXPECT_FALSE(e2->ActiveSelf());
  EXPECT_FALSE(e2->FindChild("Health/Bar")->ActiveInHierarchy());
  // Appended parts come after the prefab's own and resolve where they are written.
  ASSERT_EQ(e2->Components().size(), 2u);
  // This probe is written in the document's objects, not in the prefab, so its path starts at the
  // scene root and can reach into the sibling copy.
  EXPECT_EQ(static_cast<Probe*>(e2->Components()[1].get())->_obj, e1->FindChild("Health"));
  ASSERT_EQ(e2->Children().size(), 2u);
  EXPECT_EQ(e2->Children()[1]->Name(), "Extra");

  EXPECT_EQ(e3->Name(), "Enemy") << "a prefab root is named after its prefab";
}

TEST_F(SceneLoaderTest, PrefabsInsidePrefabsKeepTheirOwnRoots) {
  LoadOk(R"json({
    "prefabs": {
      "Inner": { "components": [ { "type": "LoaderProbe", "_obj": "Part" } ], "children": [ { "name": "Part" } ] },
      "Outer": { "components": [ { "type": "LoaderProbe", "_obj": "Slot/Inner/Part" } ],
                 "children": [ { "name": "Slot", "children": [
                   { "prefab": "Inner", "components": [ { "type": "LoaderProbe", "_obj": "." } ] } ] } ] },
      "Variant": { "prefab": "Outer", "tag": "Special" }
    },
    "objects": [ { "prefab": "Outer", "name": "O1" }, { "prefab": "Outer", "name": "O2" }, { "prefab": "Variant" } ]
  })json");
  // Variant is itself a copy of Outer with another tag, so the same expectations hold below its
  // root. Its object is named Variant, after the outermost prefab, not Outer.
  for (const char* path : {"/O1", "/O2", "/Variant"}) {
    SCOPED_TRACE(path);
    GameObject* outer = scene.Find(path);
    ASSERT_NE(outer, nullptr);
    GameObject* inner = outer->FindChild("Slot/Inner");
    ASSERT_NE(inner, nullptr);
    // Outer can reach into the nested copy by path. That copy has no name of its own in the
    // document, so the path uses the prefab name Inner.
    EXPECT_EQ(outer->GetComponent<Probe>()->_obj, inner->FindChild("Part"));
    ASSERT_EQ(inner->Components().size(), 2u);
    // Component 0 comes from Inner's own text, so "Part" is looked up from the Inner copy.
    // Component 1 was appended in Outer's text, and there "." means the root of the Outer copy,
    // although the component sits on the Inner object.
    EXPECT_EQ(static_cast<Probe*>(inner->Components()[0].get())->_obj, inner->FindChild("Part"));
    EXPECT_EQ(static_cast<Probe*>(inner->Components()[1].get())->_obj, outer) << "\".\" is the Outer copy";
  }
  EXPECT_EQ(scene.Find("/Variant")->Tag(), "Special");
  // The tag that Variant sets must not reach Outer, from which O1 is copied.
  EXPECT_EQ(scene.Find("/O1")->Tag(), "Untagged");
}

// Prefabs resolve their absolute paths in the scene being loaded, also when checked at load.
TEST_F(SceneLoaderTest, PrefabAbsolutePathsNameSceneObjects) {
  LoadOk(R"json({
    "prefabs": { "P": { "components": [ { "type": "LoaderProbe", "_target": "/Managers/Data" } ] } },
    "objects": [ { "name": "Managers", "children": [ { "name": "Data", "components": [ { "type": "LoaderTarget" } ] } ] } ]
  })json");
  // No object in the document copies P, so the load checks its path without leaving a copy behind.
  // The copy made here has to find the same scene object again.
  GameObject* copy = scene.Instantiate("P");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->_target, scene.Find("/Managers/Data")->GetComponent<Target>());
}

// Loads of the same text share what was read of it; each scene still gets objects of its own, and
// every fault is found again where the scene it loads into could change the outcome.
TEST_F(SceneLoaderTest, TheSameTextLoadedAgainIsBuiltAndCheckedAgain) {
  const char* text = R"json({
    "prefabs": { "P": { "components": [ { "type": "LoaderProbe", "_target": "/Managers/Data" } ] } },
    "objects": [ { "name": "Managers", "children": [ { "name": "Data", "components": [ { "type": "LoaderTarget" } ] } ] } ]
  })json";
  LoadOk(text);
  for (int i = 0; i < 2; ++i) {
    // A new scene for each pass, while the fixture's scene from the first load is still alive. Had
    // the shared data kept pointers into that scene, the comparison with again.Find below would
    // fail.
    Scene again;
    const SceneLoadResult r = SceneLoader::LoadText(again, text, "test.json");
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
    GameObject* copy = again.Instantiate("P");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->_target, again.Find("/Managers/Data")->GetComponent<Target>());
  }

  // A scene that already holds an object of that path: the prefab's reference meets it first.
  Scene holding;
  // The inner call makes the parent, so this creates /Managers/Data without a LoaderTarget. The
  // file adds a second object of that path, but the lookup takes the earlier one, so a text that
  // loaded without errors before now fails. Reference checks therefore cannot be remembered along
  // with the text.
  holding.CreateObject("Data", holding.CreateObject("Managers"));
  const SceneLoadResult r = SceneLoader::LoadText(holding, text, "test.json");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
  EXPECT_EQ(r.errors[0],
            R"(test.json: prefabs.P.components[0]._target: "/Managers/Data" has no LoaderTarget)");

  // A faulty file is reported in full every time.
  const char* bad = R"json({ "objects": [ { "name": 3 }, { "components": [ { "type": "Nope" } ] } ] })json";
  // Load uses the fixture's scene, which already holds objects, and the second load an empty one.
  // Both faults, the name that is a number and the unknown type, lie in the text itself, so the
  // messages and their order must be equal.
  const SceneLoadResult first = Load(bad);
  Scene other;
  const SceneLoadResult second = SceneLoader::LoadText(other, bad, "test.json");
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.errors, first.errors);
  EXPECT_EQ(second.errors.size(), 2u) << ::testing::PrintToString(second.errors);
}

struct BadDocument {
  const char* what;
  const char* json;
  const char* error;  // the one expected error, or its start
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(SceneLoaderErrors, ReportsTheOneErrorWithItsPath) {
  const SceneLoadResult r = Load(GetParam().json);
  EXPECT_FALSE(r.ok);
  // Exactly one error is required, so a fault must not cause follow-on messages, for example from
  // the copies of a faulty prefab.
  ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
  // A prefix is enough, which lets a row leave out the parser's own wording or a list of details
  // at the end of a message.
  EXPECT_EQ(r.errors[0].rfind(GetParam().error, 0), 0u) << r.errors[0];
  EXPECT_FALSE(scene.Built());
  EXPECT_EQ(scene.GetPrefabSource(), nullptr);
}

// Documents with one fault each.
const BadDocument kBadDocuments[] = {
    {"InvalidJson", "{\n  \"objects\": [ { \"name\": \"A\" ,, } ]\n}",
     "test.json: parse error at line 2, column"},
    {"TopLevelNotObject", "[]", "test.json: expected an object"},
    {"UnknownTopMember", R"json({ "scenes": [] })json", "test.json: scenes: unknown member"},
    {"ObjectsNotArray", R"json({ "objects": {} })json",
     "test.json: objects: expected an array, got an object"},
    {"PrefabsNotObject", R"json({ "prefabs": [] })json",
     "test.json: prefabs: expected an object, got an array"},
    {"ObjectNotObject", R"json({ "objects": [ { "children": [ 3 ] } ] })json",
     "test.json: objects[0].children[0]: expected an object, got an integer"},
    {"UnknownObjectMember", R"json({ "objects": [ {}, { "colour": "red" } ] })json",
     "test.json: objects[1].colour: unknown member"},
    {"LayerNotInteger", R"json({ "objects": [ { "layer": "8" } ] })json",
     "test.json: objects[0].layer: expected an integer, got a text"},
    {"ActiveNotBoolean", R"json({ "objects": [ { "active": 1 } ] })json",
     "test.json: objects[0].active: expected a boolean, got an integer"},
    {"NameNotText", R"json({ "objects": [ { "name": 5 } ] })json",
     "test.json: objects[0].name: expected a text"},
    {"PositionTooLong", R"json({ "objects": [ { "position": [1, 2, 3, 4] } ] })json",
     "test.json: objects[0].position: expected [x, y] or [x, y, z]"},
    {"ScaleNotNumber", R"json({ "objects": [ { "scale": [1, "2"] } ] })json",
     "test.json: objects[0].scale[1]: expected a number, got a text"},
    {"ComponentWithoutType", R"json({ "objects": [ { "components": [ { "_count": 1 } ] } ] })json",
     "test.json: objects[0].components[0]: missing \"type\""},
    {"UnknownComponentType",
     R"json({ "objects": [ { "components": [ {"type": "LoaderProbe"}, {"type": "Nope"} ] } ] })json",
     "test.json: objects[0].components[1].type: unknown component type \"Nope\""},
    {"UnknownField",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_damage": 1 } ] } ] })json",
     "test.json: objects[0].components[0]._damage: LoaderProbe has no field \"_damage\""},
    {"TextForInteger",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_count": "2" } ] } ] })json",
     "test.json: objects[0].components[0]._count: expected an integer, got a text"},
    {"FractionForInteger",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_count": 2.5 } ] } ] })json",
     "test.json: objects[0].components[0]._count: expected an integer, got a number"},
    {"UnknownEnumName",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_suit": "Joker" } ] } ] })json",
     "test.json: objects[0].components[0]._suit: \"Joker\" is not one of Spade, Heart, Diamond, Club"},
    {"BadListElement",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_list": [1, true] } ] } ] })json",
     "test.json: objects[0].components[0]._list[1]: expected an integer, got a boolean"},
    {"MissingObject",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_obj": "/Missing" } ] } ] })json",
     "test.json: objects[0].components[0]._obj: no object at \"/Missing\""},
    {"MissingObjectInList",
     R"json({ "objects": [ { "name": "A" }, { "components": [ { "type": "LoaderProbe", "_objs": ["A", "A/B"] } ] } ] })json",
     "test.json: objects[1].components[0]._objs[1]: no object at \"A/B\""},
    {"DotOutsidePrefab",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_obj": "." } ] } ] })json",
     "test.json: objects[0].components[0]._obj: \".\" names the root of a prefab copy"},
    {"MissingComponent",
     R"json({ "objects": [ { "name": "A", "components": [ { "type": "LoaderProbe", "_target": "A" } ] } ] })json",
     "test.json: objects[0].components[0]._target: \"A\" has no LoaderTarget"},
    {"MissingSecondComponent",
     R"json({ "objects": [ { "name": "A", "components": [ { "type": "LoaderTarget" }, { "type": "LoaderProbe", "_target": "A@1" } ] } ] })json",
     "test.json: objects[0].components[1]._target: \"A\" has no LoaderTarget number 1"},
    {"BadComponentIndex",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_target": "A@x" } ] } ] })json",
     "test.json: objects[0].components[0]._target: bad component index"},
    {"UnknownHandler",
     R"json({ "objects": [ { "name": "A", "components": [ { "type": "LoaderProbe",
         "_onClick": { "target": "/A", "component": "LoaderProbe", "method": "OnNope" } } ] } ] })json",
     "test.json: objects[0].components[0]._onClick.method: LoaderProbe has no handler \"OnNope\""},
    {"HandlerTargetLacksComponent",
     R"json({ "objects": [ { "name": "A", "components": [ { "type": "LoaderProbe",
         "_onClick": { "target": "/B", "component": "LoaderProbe", "method": "OnClicked" } } ] }, { "name": "B" } ] })json",
     "test.json: objects[0].components[0]._onClick: \"/B\" has no LoaderProbe"},
    {"UnknownPrefabCopy", R"json({ "objects": [ { "prefab": "Ghost", "name": "G" } ] })json",
     "test.json: objects[0].prefab: no prefab named \"Ghost\""},
    {"UnknownPrefabField",
     R"json({ "objects": [ { "components": [ { "type": "LoaderProbe", "_spawn": "Ghost" } ] } ] })json",
     "test.json: objects[0].components[0]._spawn: no prefab named \"Ghost\""},
    // A fault inside a prefab is reported once, at the prefab, however often the document copies it.
    {"FaultInPrefabCopiedTwice",
     R"json({ "prefabs": { "Enemy": { "children": [ { "components": [ { "type": "LoaderProbe", "_count": "x" } ] } ] } },
          "objects": [ { "prefab": "Enemy" }, { "prefab": "Enemy" } ] })json",
     "test.json: prefabs.Enemy.children[0].components[0]._count: expected an integer, got a text"},
    {"FaultInUnusedPrefab",
     R"json({ "prefabs": { "Enemy": { "components": [ { "type": "LoaderProbe", "_target": "Health" } ] } } })json",
     "test.json: prefabs.Enemy.components[0]._target: no object at \"Health\""},
    {"PrefabPathMissingFromScene",
     R"json({ "prefabs": { "Enemy": { "components": [ { "type": "LoaderProbe", "_obj": "/Managers" } ] } } })json",
     "test.json: prefabs.Enemy.components[0]._obj: no object at \"/Managers\""},
    {"FaultInNestedPrefab",
     R"json({ "prefabs": { "A": { "children": [ { "prefab": "B" } ] },
                       "B": { "components": [ { "type": "LoaderProbe", "_flag": 0 } ] } },
          "objects": [ { "prefab": "A" } ] })json",
     "test.json: prefabs.B.components[0]._flag: expected a boolean, got an integer"},
    {"UnknownMemberInPrefab", R"json({ "prefabs": { "Enemy": { "children": [ { "tags": "x" } ] } } })json",
     "test.json: prefabs.Enemy.children[0].tags: unknown member"},
    {"PrefabCopiesItself", R"json({ "prefabs": { "A": { "children": [ { "prefab": "A" } ] } } })json",
     "test.json: prefabs.A.children[0].prefab: prefab cycle A -> A"},
    {"PrefabCycle",
     R"json({ "prefabs": { "A": { "children": [ { "prefab": "B" } ] }, "B": { "children": [ { }, { "prefab": "A" } ] } },
          "objects": [ { "prefab": "B" } ] })json",
     "test.json: prefabs.B.children[1].prefab: prefab cycle A -> B -> A"},
};

// The text in what becomes part of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores. In PrefabCycle the document copies B, yet the cycle is
// reported from A, at the child of B that closes it, and only once.
INSTANTIATE_TEST_SUITE_P(Documents, SceneLoaderErrors, ::testing::ValuesIn(kBadDocuments),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneLoaderTest, CollectsEveryErrorAndBuildsNothing) {
  std::vector<std::string> log;
  // Life writes to this list through a static pointer, so the pointer is set before the load and
  // cleared after it, before the local vector goes out of scope.
  Life::log = &log;
  // P has a fault and is copied by objects[2], but that fault is expected once, at the prefab. The
  // copy's extra component is reported as components[0], its index where it is written, not its
  // place after the two that P brings.
  const SceneLoadResult r = Load(R"json({
    "prefabs": { "P": { "components": [ { "type": "LoaderLife" }, { "type": "LoaderProbe", "_speed": "fast" } ] } },
    "objects": [
      { "name": "A", "components": [ { "type": "LoaderLife", "_id": "a" }, { "type": "LoaderProbe", "_obj": "/Nope" } ] },
      { "name": "B", "colour": 1, "components": [ { "type": "Unknown" } ] },
      { "prefab": "P", "components": [ { "type": "LoaderProbe", "_count": false } ] }
    ]
  })json");
  Life::log = nullptr;
  EXPECT_FALSE(r.ok);
  std::vector<std::string> errors = r.errors;
  // Sorting keeps the test independent of the order in which the loader finds the faults.
  std::sort(errors.begin(), errors.end());
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "test.json: objects[0].components[1]._obj: no object at \"/Nope\"",
                        "test.json: objects[1].colour: unknown member",
                        "test.json: objects[1].components[0].type: unknown component type \"Unknown\"",
                        "test.json: objects[2].components[0]._count: expected an integer, got a boolean",
                        "test.json: prefabs.P.components[1]._speed: expected a number, got a text",
                    }));
  // The Life components on A and in P are valid in themselves, so an empty log shows that faults
  // elsewhere kept the sound parts from running too.
  EXPECT_TRUE(log.empty()) << "no Awake or Start ran";
  EXPECT_FALSE(scene.Built());
  EXPECT_EQ(scene.GetPrefabSource(), nullptr);
}

TEST_F(SceneLoaderTest, LoadsAFile) {
  // The inner block closes the stream before the load, so the text is flushed to disk by then.
  const auto file = std::filesystem::path(::testing::TempDir()) / "scene_loader_test.json";
  {
    std::ofstream out(file);
    out << R"json({ "objects": [ { "name": "FromFile" } ], "prefabs": { "P": {} } })json";
  }
  const SceneLoadResult r = SceneLoader::LoadFile(scene, file);
  // Removed before the first assertion, since a failing ASSERT would return and leave the file
  // behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.errors);
  EXPECT_NE(scene.Find("/FromFile"), nullptr);
  // Has is called through this pointer next, so a missing source must stop the test here.
  ASSERT_NE(scene.GetPrefabSource(), nullptr);
  EXPECT_TRUE(scene.GetPrefabSource()->Has("P"));
  EXPECT_FALSE(scene.GetPrefabSource()->Has("Q"));
}

TEST_F(SceneLoaderTest, MissingFileIsAnErrorNamingIt) {
  const SceneLoadResult r = SceneLoader::LoadFile(scene, "/nonexistent/dir/Main.json");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  // For a file, the path as given takes the place of the document name. The text after it is left
  // open.
  EXPECT_EQ(r.errors[0].rfind("/nonexistent/dir/Main.json: ", 0), 0u) << r.errors[0];
}

}  // namespace
}  // namespace engine
