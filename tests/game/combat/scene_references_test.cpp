/*
 * Loads a small scene text with several broken step references and compares the reported errors
 * word for word. One load must report them all, so loading goes on past the first error, and each
 * message carries the path in the text, the reason and the object's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/register_engine_types.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "game/register_game_types.h"

namespace game {
namespace {

// A step tree that lacks a reference its steps call does not load: the error names the object and
// the field, in the scene's objects and in prefabs alike.
TEST(SceneReferences, AStepMissingAReferenceItCallsIsALoadError) {
  // Both registrations come before the load, which looks component types up by the names in the
  // text.
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  // A field left out and one written as null both count as not set. A null inside `_applys` is
  // reported with its index, while the empty `_applys` of components[3] is accepted. ApplyDamage
  // and the ApplyRepeat with its `_apply` given must stay silent.
  const char* text = R"({
    "prefabs": {
      "Attack_X": {"components": [{"type": "ApplyRange", "_range": 2}]}
    },
    "objects": [
      {"name": "Steps", "components": [
        {"type": "ApplyDamage"},
        {"type": "ApplyMulti", "_applys": ["/Steps@0", null]},
        {"type": "ApplyFindCloseEnemyList", "_apply": "/Steps", "_effectLine": null},
        {"type": "ApplyMulti", "_applys": []},
        {"type": "ApplyRepeat", "_apply": "/Steps"}
      ]},
      {"name": "Shot", "components": [{"type": "CallObject", "_callObjectName": "Shot"}]}
    ]
  })";
  engine::Scene scene;
  const engine::SceneLoadResult r = engine::SceneLoader::LoadText(scene, text, "Test.json");
  EXPECT_FALSE(r.ok);
  const std::string expected[] = {
      "Test.json: objects[0].components[1]._applys: ApplyMulti needs this reference: [1] is null (on "
      "\"/Steps\")",
      "Test.json: objects[0].components[2]._effectLine: ApplyFindCloseEnemyList needs this reference: is not "
      "set "
      "(on \"/Steps\")",
      "Test.json: objects[1].components[0]._apply: CallObject needs this reference: is not set (on "
      "\"/Shot\")",
      "Test.json: prefabs.Attack_X.components[0]._apply: ApplyRange needs this reference: is not set (on "
      "\"/Attack_X\")",
  };
  // The equal count rules out extra errors, and the search below leaves their order free.
  ASSERT_EQ(r.errors.size(), std::size(expected)) << ::testing::PrintToString(r.errors);
  for (const std::string& e : expected)
    EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), e), r.errors.end()) << e;
}

}  // namespace
}  // namespace game
