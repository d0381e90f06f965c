#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/json_document_cache.h"
#include "engine/core/safe_text.h"
#include "engine/core/text_file.h"
#include "engine/scene/json_prefab_source.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_desc.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads the document's objects into descriptions and reports what the structure alone shows to
// be wrong. Field values are checked later, when a component of the type reads them.
class DescParser {
 public:
  DescParser(std::string_view fileName, const json& prefabs, std::vector<std::string>& errors)
      : _fileName(fileName), _prefabs(prefabs), _errors(errors) {}

  void Error(std::string_view path, std::string_view message) {
    std::string line(_fileName);
    line += ": ";
    if (!path.empty()) {
      line += path;
      line += ": ";
    }
    line += message;
    _errors.push_back(std::move(line));
  }

  // `level` is 1 for an object of "objects" or a prefab's root.
  ObjectDesc ParseObject(const json& j, std::string path, std::size_t level = 1) {
    ObjectDesc d;
    if (level > SceneLoader::kMaxObjectLevels) {
      Error(path, "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectLevels) + " levels");
      d.prefab = ObjectDesc::kBroken;
      return d;
    }
    if (!j.is_object()) {
      Error(path, "expected an object, got " + JsonKindName(j));
      d.prefab = ObjectDesc::kBroken;
      return d;
    }
    if (const auto it = j.find("prefab"); it != j.end())
      d.prefab = ParsePrefabName(*it, [&] { return path + ".prefab"; });
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = *it;
      // The member's path, written out only where a message or a description needs it.
      const auto at = [&] { return path + "." + key; };
      if (key == "prefab") {
        continue;
      } else if (key == "name") {
        if (ExpectString(v, at)) d.name = v.get_ref<const std::string&>();
      } else if (key == "tag") {
        if (ExpectString(v, at)) d.tag = v.get_ref<const std::string&>();
      } else if (key == "layer") {
        if (!v.is_number_integer()) {
          Error(at(), "expected an integer, got " + JsonKindName(v));
        } else if (!JsonIntegerInRange(v, INT_MIN, INT_MAX)) {
          Error(at(), "out of range");
        } else {
          d.layer = static_cast<int>(v.get<long long>());
        }
      } else if (key == "active") {
        if (v.is_boolean()) {
          d.active = v.get<bool>();
        } else {
          Error(at(), "expected a boolean, got " + JsonKindName(v));
        }
      } else if (key == "position") {
        d.position = ParseVec(v, at);
      } else if (key == "scale") {
        d.scale = ParseVec(v, at);
      } else if (key == "components") {
        if (!ExpectArray(v, at)) continue;
        const std::string base = at();
        d.components.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) ParseComponent(v[i], Indexed(base, i), d);
      } else if (key == "children") {
        if (!ExpectArray(v, at)) continue;
        const std::string base = at();
        d.children.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
          d.children.push_back(ParseObject(v[i], Indexed(base, i), level + 1));
      } else {
        Error(at(), "unknown member");
      }
    }
    d.path = std::move(path);
    return d;
  }

 private:
  template <class At>
  int ParsePrefabName(const json& v, const At& at) {
    if (!v.is_string()) {
      Error(at(), "expected a prefab name, got " + JsonKindName(v));
      return ObjectDesc::kBroken;
    }
    // The "prefabs" object keeps its members sorted, as JsonPrefabSource indexes them.
    if (_prefabNames.size() != _prefabs.size()) {
      _prefabNames.clear();
      for (auto it = _prefabs.begin(); it != _prefabs.end(); ++it) _prefabNames.push_back(it.key());
    }
    const std::string& name = v.get_ref<const std::string&>();
    const auto found = std::lower_bound(_prefabNames.begin(), _prefabNames.end(), name);
    if (found != _prefabNames.end() && *found == name) return static_cast<int>(found - _prefabNames.begin());
    Error(at(), "no prefab named " + QuoteText(name));
    return ObjectDesc::kBroken;
  }

  void ParseComponent(const json& j, std::string path, ObjectDesc& owner) {
    if (!j.is_object()) return Error(path, "expected a component, got " + JsonKindName(j));
    const auto typeIt = j.find("type");
    if (typeIt == j.end()) return Error(path, "missing \"type\"");
    if (!typeIt->is_string())
      return Error(path + ".type", "expected a component type name, got " + JsonKindName(*typeIt));
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    if (!type) return Error(path + ".type", "unknown component type " + QuoteText(typeName));

    ComponentDesc c;
    c.type = type;
    c.fields.reserve(j.size() - 1);
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      const FieldInfo* field = type->FindField(it.key());
      if (!field) {
        Error(path + "." + it.key(), typeName + " has no field " + QuoteText(it.key()));
        ok = false;
        continue;
      }
      c.fields.push_back({field, &*it});
    }
    if (!ok) return;
    c.path = std::move(path);
    owner.components.push_back(std::move(c));
  }

  static std::string Indexed(const std::string& base, std::size_t i) {
    std::string at = base;
    at += '[';
    at += std::to_string(i);
    at += ']';
    return at;
  }

  // `at()` gives the path of `v`.
  template <class At>
  std::optional<VecDesc> ParseVec(const json& v, const At& at) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
      Error(at(), "expected [x, y] or [x, y, z]");
      return std::nullopt;
    }
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        Error(Indexed(at(), i), "expected a number, got " + JsonKindName(v[i]));
        return std::nullopt;
      }
      const double n = v[i].get<double>();
      if (!(n >= -FLT_MAX && n <= FLT_MAX)) {
        Error(Indexed(at(), i), "the number is too large");
        return std::nullopt;
      }
      xyz[i] = static_cast<float>(n);
    }
    return VecDesc{v.size() == 3, Vec3{xyz[0], xyz[1], xyz[2]}};
  }

  template <class At>
  bool ExpectString(const json& v, const At& at) {
    if (v.is_string()) return true;
    Error(at(), "expected a text, got " + JsonKindName(v));
    return false;
  }

  template <class At>
  bool ExpectArray(const json& v, const At& at) {
    if (v.is_array()) return true;
    Error(at(), "expected an array, got " + JsonKindName(v));
    return false;
  }

  std::string_view _fileName;
  const json& _prefabs;
  std::vector<std::string_view> _prefabNames;
  std::vector<std::string>& _errors;
};

// What building a description costs, known before anything is built: objects made, the levels of the
// tree they form, and how deep prefab copies sit inside one another.
struct BuildCost {
  std::uint64_t objects = 0;  // saturates at kCostCap
  std::size_t levels = 0;
  std::size_t chain = 0;  // prefab copies nested, this one included
};

constexpr std::uint64_t kCostCap = std::uint64_t{1} << 40;

// Walks the prefabs' copies of one another without recursion along the chain: a use that closes a
// cycle is reported and left out, then every prefab's cost is measured from those it copies, and
// prefabs beyond the limits are reported (only the first of a chain, where the limit is crossed).
class PrefabGraph {
 public:
  PrefabGraph(std::vector<PrefabDesc>& prefabs, DescParser& parser) : _prefabs(prefabs), _parser(parser) {}

  // False when a prefab breaks a limit; the scene must then not be built.
  bool Run() {
    const std::size_t n = _prefabs.size();
    _uses.resize(n);
    for (std::size_t i = 0; i < n; ++i) CollectUses(_prefabs[i].root, _uses[i]);
    BreakCycles();
    _costs.assign(n, {});
    bool ok = true;
    for (const std::size_t p : _order) {
      _costs[p] = Measure(_prefabs[p].root);
      _costs[p].chain += 1;
      ok = Report(p) && ok;
    }
    return ok;
  }

  // The cost of a document object, from the measured prefabs.
  [[nodiscard]] BuildCost Measure(const ObjectDesc& d) const {
    BuildCost c;
    if (d.prefab == ObjectDesc::kBroken) return c;
    if (d.prefab >= 0) {
      c = _costs[static_cast<std::size_t>(d.prefab)];
    } else {
      c.objects = 1;
      c.levels = 1;
    }
    for (const ObjectDesc& child : d.children) {
      const BuildCost k = Measure(child);
      c.objects = std::min(kCostCap, c.objects + k.objects);
      c.levels = std::max(c.levels, k.levels + 1);
      c.chain = std::max(c.chain, k.chain);
    }
    return c;
  }

  [[nodiscard]] std::uint64_t Objects(std::size_t prefab) const { return _costs[prefab].objects; }

 private:
  enum State : std::uint8_t { kNew, kOnPath, kDone };

  static void CollectUses(ObjectDesc& d, std::vector<ObjectDesc*>& out) {
    if (d.prefab >= 0) out.push_back(&d);
    for (ObjectDesc& child : d.children) CollectUses(child, out);
  }

  // Depth-first over the copies with a stack of our own; `_order` lists each prefab after all it copies.
  void BreakCycles() {
    std::vector<State> state(_prefabs.size(), kNew);
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // prefab, next use
    for (std::size_t start = 0; start < _prefabs.size(); ++start) {
      if (state[start] != kNew) continue;
      state[start] = kOnPath;
      stack.emplace_back(start, 0);
      while (!stack.empty()) {
        auto& [p, next] = stack.back();
        if (next == _uses[p].size()) {
          state[p] = kDone;
          _order.push_back(p);
          stack.pop_back();
          continue;
        }
        ObjectDesc& use = *_uses[p][next++];
        if (use.prefab < 0) continue;
        const auto q = static_cast<std::size_t>(use.prefab);
        if (state[q] == kOnPath) {
          std::string cycle;
          bool in = false;
          for (const auto& frame : stack) {
            in = in || frame.first == q;
            if (in) cycle += _prefabs[frame.first].name + " -> ";
          }
          cycle += _prefabs[q].name;
          _parser.Error(use.path + ".prefab", "prefab cycle " + SafeText(cycle, 300));
          use.prefab = ObjectDesc::kBroken;
        } else if (state[q] == kNew) {
          state[q] = kOnPath;
          stack.emplace_back(q, 0);
        }
      }
    }
  }

  // A limit is reported where it is crossed, not again for every prefab that copies that one.
  bool Report(std::size_t p) {
    const BuildCost& c = _costs[p];
    const auto inherited = [&](auto over) {
      for (const ObjectDesc* use : _uses[p])
        if (use->prefab >= 0 && over(_costs[static_cast<std::size_t>(use->prefab)])) return true;
      return false;
    };
    const std::string at = "prefabs." + _prefabs[p].name;
    bool ok = true;
    const auto tooMany = [](const BuildCost& k) { return k.objects > SceneLoader::kMaxObjects; };
    const auto tooLong = [](const BuildCost& k) { return k.chain > SceneLoader::kMaxPrefabChain; };
    const auto tooDeep = [](const BuildCost& k) { return k.levels > SceneLoader::kMaxObjectLevels; };
    if (tooMany(c)) {
      ok = false;
      if (!inherited(tooMany))
        _parser.Error(at, "a copy builds more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
    }
    if (tooLong(c)) {
      ok = false;
      if (!inherited(tooLong))
        _parser.Error(at, "prefab copies nested deeper than " + std::to_string(SceneLoader::kMaxPrefabChain) +
                              " prefabs");
    }
    if (tooDeep(c)) {
      ok = false;
      // Every prefab of a chain adds a level: a chain too long says it already.
      if (!inherited(tooDeep) && !tooLong(c))
        _parser.Error(at, "a copy nests objects deeper than " +
                              std::to_string(SceneLoader::kMaxObjectLevels) + " levels");
    }
    return ok;
  }

  std::vector<PrefabDesc>& _prefabs;
  DescParser& _parser;
  std::vector<std::vector<ObjectDesc*>> _uses;
  std::vector<std::size_t> _order;
  std::vector<BuildCost> _costs;
};

// Reads the parsed document into `out`, reporting every fault of its structure. False when the
// scene must not be built (a limit is broken); faults that still let the rest be checked give true.
bool Describe(const std::shared_ptr<const json>& shared, const std::string& fileName, SceneDesc& out,
              std::vector<std::string>& errors) {
  const json& document = *shared;
  out.document = shared;
  static const json kNoPrefabs = json::object();
  const json* prefabs = &kNoPrefabs;
  if (document.is_object())
    if (const auto it = document.find("prefabs"); it != document.end() && it->is_object()) prefabs = &*it;
  DescParser parser(fileName, *prefabs, errors);
  if (!document.is_object()) {
    parser.Error("", "expected an object with \"prefabs\" and \"objects\", got " + JsonKindName(document));
    return false;
  }
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "prefabs" && it.key() != "objects") parser.Error(it.key(), "unknown member");
  if (const auto it = document.find("prefabs"); it != document.end() && !it->is_object())
    parser.Error("prefabs", "expected an object, got " + JsonKindName(*it));

  std::vector<PrefabDesc>& prefabDescs = out.prefabs;
  prefabDescs.reserve(prefabs->size());
  for (auto it = prefabs->begin(); it != prefabs->end(); ++it) {
    PrefabDesc p;
    p.name = it.key();
    p.root = parser.ParseObject(*it, "prefabs." + it.key());
    if (!p.root.name) p.root.name = p.name;
    prefabDescs.push_back(std::move(p));
  }
  PrefabGraph graph(prefabDescs, parser);
  const bool withinLimits = graph.Run();

  std::vector<ObjectDesc>& objects = out.objects;
  if (const auto it = document.find("objects"); it != document.end()) {
    if (it->is_array()) {
      objects.reserve(it->size());
      for (std::size_t i = 0; i < it->size(); ++i)
        objects.push_back(parser.ParseObject((*it)[i], "objects[" + std::to_string(i) + "]"));
    } else {
      parser.Error("objects", "expected an array, got " + JsonKindName(*it));
    }
  }

  if (!withinLimits) return false;
  // Objects, prefab checks and their copies made here all count against one bound.
  std::uint64_t built = 0;
  bool tooDeep = false;
  for (const ObjectDesc& o : objects) {
    const BuildCost c = graph.Measure(o);
    built = std::min(kCostCap, built + c.objects);
    if (c.levels > SceneLoader::kMaxObjectLevels) {
      parser.Error(o.path,
                   "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectLevels) + " levels");
      tooDeep = true;
    }
  }
  for (std::size_t i = 0; i < prefabDescs.size(); ++i) built = std::min(kCostCap, built + graph.Objects(i));
  if (built > SceneLoader::kMaxObjects)
    parser.Error("", "the scene and one copy of each prefab build more than " +
                         std::to_string(SceneLoader::kMaxObjects) + " objects");
  if (tooDeep || built > SceneLoader::kMaxObjects) return false;

  out.prefabObjects.resize(prefabDescs.size());
  for (std::size_t i = 0; i < prefabDescs.size(); ++i) out.prefabObjects[i] = graph.Objects(i);
  return true;
}

// Descriptions of files that read without a fault, for the documents read last (the document
// cache gives the same document for the same text). A description points at the registry's
// fields, so one made before a registration is not used.
struct KeptDescriptions {
  static constexpr std::size_t kMax = 4;
  struct Entry {
    std::shared_ptr<const json> document;
    std::uint64_t registryVersion = 0;
    std::shared_ptr<const SceneDesc> desc;
    // A load into an empty scene built it without a fault, its prefab checks included: the same
    // description and registry build the same objects and values again.
    bool builtClean = false;
  };
  std::mutex mutex;
  std::vector<Entry> entries;  // the one used last first
};

KeptDescriptions& Kept() {
  static KeptDescriptions kept;
  return kept;
}

// `builtClean` tells whether an earlier load built the description without a fault.
std::shared_ptr<const SceneDesc> KeptDescription(const std::shared_ptr<const json>& document,
                                                 std::uint64_t registryVersion, bool& builtClean) {
  builtClean = false;
  KeptDescriptions& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  const auto it =
      std::find_if(kept.entries.begin(), kept.entries.end(), [&](const KeptDescriptions::Entry& e) {
        return e.document == document && e.registryVersion == registryVersion;
      });
  if (it == kept.entries.end()) return nullptr;
  std::rotate(kept.entries.begin(), it, it + 1);
  builtClean = kept.entries.front().builtClean;
  return kept.entries.front().desc;
}

void MarkBuiltClean(const std::shared_ptr<const SceneDesc>& desc, std::uint64_t registryVersion) {
  KeptDescriptions& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  for (KeptDescriptions::Entry& e : kept.entries)
    if (e.desc == desc && e.registryVersion == registryVersion) e.builtClean = true;
}

void KeepDescription(const std::shared_ptr<const SceneDesc>& desc, std::uint64_t registryVersion) {
  KeptDescriptions& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  std::erase_if(kept.entries, [&](const KeptDescriptions::Entry& e) { return e.document == desc->document; });
  if (kept.entries.size() >= KeptDescriptions::kMax) kept.entries.pop_back();
  kept.entries.insert(kept.entries.begin(), {desc->document, registryVersion, desc});
}

}  // namespace

SceneLoadResult SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file) {
  std::string text;
  if (std::string why = ReadTextFile(file, text); !why.empty()) return {false, {std::move(why)}};
  return LoadText(scene, text, file.generic_string());
}

SceneLoadResult SceneLoader::LoadText(Scene& scene, std::string_view text, const std::string& fileName) {
  SceneLoadResult result;
  std::vector<std::string>& errors = result.errors;

  // Shared with every other load of the same text; the descriptions point into it and the prefab
  // source keeps it alive.
  std::string why;
  const std::shared_ptr<const json> shared = JsonDocumentCache::Parse(text, kMaxJsonNesting, why);
  if (!shared) {
    errors.push_back(fileName + ": " + why);
    return result;
  }
  const std::uint64_t registryVersion = TypeRegistry::Version();
  bool builtClean = false;
  std::shared_ptr<const SceneDesc> desc = KeptDescription(shared, registryVersion, builtClean);
  if (!desc) {
    auto fresh = std::make_shared<SceneDesc>();
    if (!Describe(shared, fileName, *fresh, errors)) return result;
    // Only a file that read without a fault is kept: a faulty one is reported in full every time.
    if (errors.empty()) KeepDescription(fresh, registryVersion);
    desc = std::move(fresh);
  }
  const std::vector<ObjectDesc>& objects = desc->objects;
  const bool emptyScene = scene.ObjectCount() == 0;
  auto source = std::make_unique<JsonPrefabSource>(fileName, desc);
  {
    ObjectBuilder builder(scene, scene, *source, fileName, errors);
    builder.SetPrefabContentQuiet(true);
    for (const ObjectDesc& o : objects) builder.BuildDocumentObject(o, nullptr);
    builder.ResolveReferences();
    builder.CheckRequired();
  }
  // Every prefab is built once aside, so that a copy made during play cannot meet bad data.
  // Absolute paths resolve in the scene being loaded. Not again for a description already built
  // without a fault into a scene that held nothing before (nor does this one).
  if (!(builtClean && emptyScene && errors.empty())) {
    Scene scratch;
    ObjectBuilder builder(scratch, scene, *source, fileName, errors);
    builder.SetPrefabContentQuiet(true);
    for (std::size_t i = 0; i < source->Count(); ++i) builder.BuildPrefab(static_cast<int>(i), nullptr);
    builder.ResolveReferences();
    builder.CheckRequired();
  }

  result.ok = errors.empty();
  if (result.ok && emptyScene && !builtClean) MarkBuiltClean(desc, registryVersion);
  if (result.ok) scene.SetPrefabSource(std::move(source));
  return result;
}

}  // namespace engine
