/*
 * Copies prefabs described by a loaded scene file into a live scene. Instantiate looks up the
 * name, checks the object limit, then has an ObjectBuilder build the tree and resolve its
 * references before the new objects are set up. Errors from the builder go to the scene's log and
 * don't stop the builder's root from being returned.
 */
#include "engine/scene/json_prefab_source.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/object_builder.h"

namespace engine {

JsonPrefabSource::JsonPrefabSource(std::string fileName, std::shared_ptr<const SceneDesc> scene)
    : _fileName(std::move(fileName)), _scene(std::move(scene)) {
}

JsonPrefabSource::~JsonPrefabSource() = default;

int JsonPrefabSource::IndexOf(std::string_view name) const {
  const std::vector<PrefabDesc>& descs = _scene->prefabs;
  // The binary search relies on the prefabs being sorted by name. It yields the first name not
  // less than the one sought, hence the equality test after it.
  const auto it = std::lower_bound(descs.begin(), descs.end(), name,
                                   [](const PrefabDesc& d, std::string_view n) { return d.name < n; });
  if (it == descs.end() || it->name != name) return -1;
  return static_cast<int>(it - descs.begin());
}

GameObject* JsonPrefabSource::Instantiate(Scene& scene, std::string_view name, GameObject* parent) {
  const int index = IndexOf(name);
  if (index < 0) return nullptr;
  // Taken before building, to mark where the new objects begin.
  const std::size_t first = scene.ObjectCount();
  const std::vector<std::uint64_t>& objects = _scene->prefabObjects;
  if (static_cast<std::size_t>(index) < objects.size() &&
      first + objects[static_cast<std::size_t>(index)] > kMaxSceneObjects) {
    scene.GetLog().Write(_fileName + ": prefabs." + At(index).name +
                         ": not copied, the scene would hold more than " + std::to_string(kMaxSceneObjects) +
                         " objects");
    return nullptr;
  }
  // Moved out of the member while in use, so a nested call finds it empty and makes its own.
  std::unique_ptr<ObjectBuilder::Scratch> scratch = std::move(_scratch);
  if (!scratch) scratch = std::make_unique<ObjectBuilder::Scratch>();
  std::vector<std::string> errors;
  GameObject* root = nullptr;
  {
    ObjectBuilder builder(scene, scene, *this, _fileName, errors, scratch.get());
    root = builder.BuildPrefab(index, parent);
    builder.ResolveReferences();
    builder.CheckRequired();
  }
  _scratch = std::move(scratch);
  for (const std::string& e : errors) scene.GetLog().Write(e);
  // During Build the scene's own walk sets the new objects up, in creation order.
  if (scene.Built()) scene.SetUpCreatedSince(first);
  return root;
}

}  // namespace engine
