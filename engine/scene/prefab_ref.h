#pragma once

#include <string>

namespace engine {

// A field naming a prefab of the scene file; Scene::Instantiate(ref.name) builds a copy.
struct PrefabRef {
  std::string name;
  [[nodiscard]] bool IsSet() const { return !name.empty(); }
};

}  // namespace engine
