#include "engine/scene/json_prefab_source.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/object_builder.h"

namespace engine {

JsonPrefabSource::JsonPrefabSource(std::string fileName, std::shared_ptr<const nlohmann::json> document,
                                   std::vector<PrefabDesc> descs, std::vector<std::uint64_t> objects)
    : _fileName(std::move(fileName)),
      _document(std::move(document)),
      _descs(std::move(descs)),
      _objects(std::move(objects)) {
}

JsonPrefabSource::~JsonPrefabSource() = default;

int JsonPrefabSource::IndexOf(std::string_view name) const {
  const auto it = std::lower_bound(_descs.begin(), _descs.end(), name,
                                   [](const PrefabDesc& d, std::string_view n) { return d.name < n; });
  if (it == _descs.end() || it->name != name) return -1;
  return static_cast<int>(it - _descs.begin());
}

GameObject* JsonPrefabSource::Instantiate(Scene& scene, std::string_view name, GameObject* parent) {
  const int index = IndexOf(name);
  if (index < 0) return nullptr;
  const std::size_t first = scene.ObjectCount();
  if (static_cast<std::size_t>(index) < _objects.size() &&
      first + _objects[static_cast<std::size_t>(index)] > kMaxSceneObjects) {
    scene.GetLog().Write(_fileName + ": prefabs." + _descs[static_cast<std::size_t>(index)].name +
                         ": not copied, the scene would hold more than " + std::to_string(kMaxSceneObjects) +
                         " objects");
    return nullptr;
  }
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
