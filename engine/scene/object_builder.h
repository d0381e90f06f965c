#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/field_reader.h"
#include "engine/scene/object_desc.h"

namespace engine {

class Component;
class GameObject;
class JsonPrefabSource;
struct ComponentType;
class Component;
class Scene;

// Builds object descriptions into a scene and sets their fields, tracking the JSON path of the
// value being read so that a failure names it. References wait until ResolveReferences, when
// every object of the batch exists.
//
// A relative path resolves from the root of the prefab copy whose definition holds it; paths in
// the document's own objects (including what they append to a prefab copy there) resolve from
// the scene root.
class ObjectBuilder final : public FieldReader {
  struct Segment;
  struct BuiltComponent;
  struct Deferred;

 public:
  // The builder's working lists. A caller that builds many batches (copies of a pool) keeps one
  // and hands it to each builder, so that the lists keep their capacity between batches.
  class Scratch {
   public:
    Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch();

   private:
    friend class ObjectBuilder;
    // Path segments; kept past the builder's depth so their text buffers are reused.
    std::vector<Segment> segments;
    std::vector<Deferred> deferred;
    // The paths of the deferred references, one run of segments each, back to back.
    std::vector<Segment> deferredAt;
    std::vector<BuiltComponent> built;
  };

  // Objects go into `target`; absolute paths resolve in `absolute` (the same scene, except when a
  // prefab is checked in a scratch scene against the scene being loaded). Failures are appended
  // to `errors` as "FILE: PATH: message". Every reference must outlive the builder; `scratch`
  // (nullptr: the builder's own) must not be used by another builder at the same time.
  ObjectBuilder(Scene& target, Scene& absolute, const JsonPrefabSource& prefabs, std::string_view fileName,
                std::vector<std::string>& errors, Scratch* scratch = nullptr);
  ~ObjectBuilder() override;

  // Prefab content is not reported again where the document copies it: checking the prefab
  // itself reports it once, at the prefab's own path.
  void SetPrefabContentQuiet(bool quiet) { _prefabContentQuiet = quiet; }

  // An object of the document, its references resolved from the scene root.
  GameObject* BuildDocumentObject(const ObjectDesc& desc, GameObject* parent);
  // A copy of a prefab under `parent` (nullptr: a scene root).
  GameObject* BuildPrefab(int index, GameObject* parent);
  // Resolves every reference deferred since the last call.
  void ResolveReferences();
  // Reports, for every component built since the last call, each reference its type requires
  // that is still missing, and the faults of the type's own check. Call after ResolveReferences.
  void CheckRequired();

  // FieldReader.
  void Fail(std::string message) override;
  void Push(std::string_view key) override;
  void Push(std::size_t index) override;
  void Pop() override;
  void DeferReference(std::string path, std::function<void(GameObject*, FieldReader&)> apply) override;
  [[nodiscard]] bool HasPrefab(std::string_view name) const override;
  [[nodiscard]] std::string_view ReferencePath() const override;

 private:
  struct Segment {
    const std::string* raw = nullptr;  // a stored name or path, written as is
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
  };
  struct BuiltComponent {
    Component* component = nullptr;
    const ComponentDesc* desc = nullptr;
    bool quiet = false;
  };
  struct Deferred {
    std::size_t atBegin = 0;  // its segments in Scratch::deferredAt
    std::size_t atCount = 0;
    GameObject* scope = nullptr;
    bool quiet = false;
    std::string path;
    std::function<void(GameObject*, FieldReader&)> apply;
  };

  // `scope` is the root that relative paths of `desc` resolve from (nullptr: the scene root);
  // `ownScope` makes the object built here that root.
  GameObject* Build(const ObjectDesc& desc, GameObject* parent, GameObject* scope, bool ownScope);
  void AddComponents(const std::vector<ComponentDesc>& comps, GameObject* o, GameObject* scope);
  [[nodiscard]] GameObject* Resolve(std::string_view path, GameObject* scope) const;
  [[nodiscard]] std::string CurrentPath() const;
  Segment& PushSegment();
  // A segment naming text that outlives the builder (a field's registered name).
  void PushStored(const std::string& key) { PushSegment().raw = &key; }

  std::unique_ptr<Scratch> _ownScratch;
  Scratch& _s;
  Scene& _target;
  Scene& _absolute;
  const JsonPrefabSource& _prefabs;
  std::string_view _fileName;
  std::vector<std::string>& _errors;
  bool _prefabContentQuiet = false;
  bool _quiet = false;
  std::size_t _depth = 0;  // segments of Scratch::segments in use
  GameObject* _scope = nullptr;
  const std::string* _applying = nullptr;  // the path of the reference being applied
};

}  // namespace engine
