#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object_builder.h"
#include "engine/scene/object_desc.h"
#include "engine/scene/scene.h"

namespace engine {

// The prefabs of one scene file, read and checked when the file loaded. Installed into the scene
// by the loader, it builds copies on demand: objects, fields, references inside the copy, then,
// once the scene is built, Awake and Start of the new objects.
class JsonPrefabSource final : public PrefabSource {
 public:
  // A scene holds at most this many objects: a copy that would pass it is refused and logged.
  static constexpr std::size_t kMaxSceneObjects = 500000;

  // The source keeps `scene`, whose prefabs it copies.
  JsonPrefabSource(std::string fileName, std::shared_ptr<const SceneDesc> scene);
  JsonPrefabSource(const JsonPrefabSource&) = delete;
  JsonPrefabSource& operator=(const JsonPrefabSource&) = delete;
  ~JsonPrefabSource() override;

  // nullptr when the name is unknown. A reference that no longer resolves (a renamed scene
  // object named by an absolute path) is written to the scene's log and left unset.
  GameObject* Instantiate(Scene& scene, std::string_view name, GameObject* parent) override;
  [[nodiscard]] bool Has(std::string_view name) const override { return IndexOf(name) >= 0; }

  // -1 when the name is unknown.
  [[nodiscard]] int IndexOf(std::string_view name) const;
  [[nodiscard]] const PrefabDesc& At(int index) const {
    return _scene->prefabs[static_cast<std::size_t>(index)];
  }
  [[nodiscard]] std::size_t Count() const { return _scene->prefabs.size(); }
  [[nodiscard]] const std::string& FileName() const { return _fileName; }

 private:
  std::string _fileName;
  std::shared_ptr<const SceneDesc> _scene;
  // The builder's lists, kept between copies (a pool makes hundreds in a row). Taken while a copy
  // is built, so a copy made from inside another one gets lists of its own.
  std::unique_ptr<ObjectBuilder::Scratch> _scratch;
};

}  // namespace engine
