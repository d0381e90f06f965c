#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

struct SceneLoadResult {
  bool ok = false;
  // "FILE: JSON.PATH: message", e.g. "Main.json: objects[2].components[0]._damage: expected a number, got a
  // text".
  std::vector<std::string> errors;
};

// Reads a scene file into a scene: its objects, their components and fields, and the prefabs,
// which it installs as the scene's PrefabSource. Every error of the file is collected. The loader
// never builds the scene (no Awake or Start runs); after a failed load the scene holds a partial
// tree and must be dropped.
//
// Format: {"prefabs": {"Name": OBJECT, ...}, "objects": [OBJECT, ...]}. An OBJECT has optional
// "name" ("GameObject"; a prefab's root defaults to the prefab's name), "tag" ("Untagged"),
// "layer" (0), "active" (true), "position" and "scale" ([x, y] or [x, y, z], local),
// "components" ([{"type": "T", field: value, ...}]) and "children" ([OBJECT]). {"prefab": "Name"}
// copies a prefab there: its name, tag, layer, active, position and scale override the copy's
// root, its components and children are appended to that root. References: "/A/B" from the scene
// root; other paths from the root of the prefab whose text holds them ("." is that root), or from
// the scene root in the document's own objects.
//
// Limits, far above any real scene, so that no file can exhaust the game: JSON nested at most
// kMaxJsonNesting deep, objects at most kMaxObjectLevels levels (prefab copies included), prefab
// copies inside copies at most kMaxPrefabChain deep, and at most kMaxObjects objects for the
// document and one check of each prefab together. Files are read up to 16 MB.
class SceneLoader {
 public:
  static constexpr std::size_t kMaxObjectLevels = 128;
  // Each level of objects takes two of JSON ("children" and the object), plus the document's own.
  static constexpr std::size_t kMaxJsonNesting = 2 * kMaxObjectLevels + 8;
  static constexpr std::size_t kMaxPrefabChain = 64;
  static constexpr std::uint64_t kMaxObjects = 100000;

  [[nodiscard]] static SceneLoadResult LoadFile(Scene& scene, const std::filesystem::path& file);
  // `fileName` only names the text in messages.
  [[nodiscard]] static SceneLoadResult LoadText(Scene& scene, std::string_view json,
                                                const std::string& fileName);
};

}  // namespace engine
