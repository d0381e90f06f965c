#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/vec3.h"

namespace engine {

struct ComponentType;
struct FieldInfo;

// Scene file objects read once into a compact form, so a prefab can be built many times without
// walking the JSON text again. Field values point into the parsed document, which the owner of
// the descriptions keeps alive.

struct FieldDesc {
  const FieldInfo* field = nullptr;
  const nlohmann::json* value = nullptr;
};

struct ComponentDesc {
  const ComponentType* type = nullptr;
  std::string path;  // where it was written, for messages: "prefabs.Enemy.components[1]"
  std::vector<FieldDesc> fields;
};

// "position": [x, y] keeps the z it overrides; [x, y, z] sets all three.
struct VecDesc {
  bool hasZ = false;
  Vec3 value;
};

struct ObjectDesc {
  // `prefab` is the index of the copied prefab, or one of these.
  static constexpr int kPlain = -1;
  static constexpr int kBroken = -2;  // unknown prefab or a cycle: reported, never built

  int prefab = kPlain;
  std::string path;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<VecDesc> position;
  std::optional<VecDesc> scale;
  // On a prefab copy these are appended to the copy's root.
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

struct PrefabDesc {
  std::string name;
  ObjectDesc root;
};

// A whole scene file that read without a fault, immutable once made, so that every scene loaded
// from the same text (each bot run) shares it.
struct SceneDesc {
  std::shared_ptr<const nlohmann::json> document;  // what the field values point into
  std::vector<PrefabDesc> prefabs;                 // sorted by name
  std::vector<std::uint64_t> prefabObjects;        // what one copy of each builds
  std::vector<ObjectDesc> objects;
};

}  // namespace engine
