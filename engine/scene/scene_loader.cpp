#include "engine/scene/scene_loader.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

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

  ObjectDesc ParseObject(const json& j, std::string path) {
    ObjectDesc d;
    if (!j.is_object()) {
      Error(path, "expected an object, got " + JsonKindName(j));
      d.prefab = ObjectDesc::kBroken;
      return d;
    }
    if (const auto it = j.find("prefab"); it != j.end()) d.prefab = ParsePrefabName(*it, path + ".prefab");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = *it;
      const std::string at = path + "." + key;
      if (key == "prefab") {
        continue;
      } else if (key == "name") {
        if (ExpectString(v, at)) d.name = v.get<std::string>();
      } else if (key == "tag") {
        if (ExpectString(v, at)) d.tag = v.get<std::string>();
      } else if (key == "layer") {
        if (!v.is_number_integer()) {
          Error(at, "expected an integer, got " + JsonKindName(v));
        } else if (const auto n = v.get<long long>(); n < INT_MIN || n > INT_MAX) {
          Error(at, "out of range");
        } else {
          d.layer = static_cast<int>(n);
        }
      } else if (key == "active") {
        if (v.is_boolean()) {
          d.active = v.get<bool>();
        } else {
          Error(at, "expected a boolean, got " + JsonKindName(v));
        }
      } else if (key == "position") {
        d.position = ParseVec(v, at);
      } else if (key == "scale") {
        d.scale = ParseVec(v, at);
      } else if (key == "components") {
        if (!ExpectArray(v, at)) continue;
        for (std::size_t i = 0; i < v.size(); ++i)
          ParseComponent(v[i], at + "[" + std::to_string(i) + "]", d);
      } else if (key == "children") {
        if (!ExpectArray(v, at)) continue;
        d.children.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
          d.children.push_back(ParseObject(v[i], at + "[" + std::to_string(i) + "]"));
      } else {
        Error(at, "unknown member");
      }
    }
    d.path = std::move(path);
    return d;
  }

 private:
  int ParsePrefabName(const json& v, const std::string& at) {
    if (!v.is_string()) {
      Error(at, "expected a prefab name, got " + JsonKindName(v));
      return ObjectDesc::kBroken;
    }
    // The "prefabs" object keeps its members sorted, as JsonPrefabSource indexes them.
    const std::string& name = v.get_ref<const std::string&>();
    int index = 0;
    for (auto it = _prefabs.begin(); it != _prefabs.end(); ++it, ++index)
      if (it.key() == name) return index;
    Error(at, "no prefab named \"" + name + "\"");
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
    if (!type) return Error(path + ".type", "unknown component type \"" + typeName + "\"");

    ComponentDesc c;
    c.type = type;
    c.fields.reserve(j.size() - 1);
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      const FieldInfo* field = type->FindField(it.key());
      if (!field) {
        Error(path + "." + it.key(), typeName + " has no field \"" + it.key() + "\"");
        ok = false;
        continue;
      }
      c.fields.push_back({field, &*it});
    }
    if (!ok) return;
    c.path = std::move(path);
    owner.components.push_back(std::move(c));
  }

  std::optional<VecDesc> ParseVec(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
      Error(at, "expected [x, y] or [x, y, z]");
      return std::nullopt;
    }
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        Error(at + "[" + std::to_string(i) + "]", "expected a number, got " + JsonKindName(v[i]));
        return std::nullopt;
      }
      xyz[i] = v[i].get<float>();
    }
    return VecDesc{v.size() == 3, Vec3{xyz[0], xyz[1], xyz[2]}};
  }

  bool ExpectString(const json& v, const std::string& at) {
    if (v.is_string()) return true;
    Error(at, "expected a text, got " + JsonKindName(v));
    return false;
  }

  bool ExpectArray(const json& v, const std::string& at) {
    if (v.is_array()) return true;
    Error(at, "expected an array, got " + JsonKindName(v));
    return false;
  }

  std::string_view _fileName;
  const json& _prefabs;
  std::vector<std::string>& _errors;
};

// Prefabs that copy themselves, directly or through others, would never finish building: each
// use that closes a cycle is reported and left out.
class CycleBreaker {
 public:
  CycleBreaker(std::vector<PrefabDesc>& prefabs, DescParser& parser)
      : _prefabs(prefabs), _parser(parser), _state(prefabs.size(), kNew) {}

  void Run() {
    for (std::size_t i = 0; i < _prefabs.size(); ++i)
      if (_state[i] == kNew) Visit(static_cast<int>(i));
  }

 private:
  enum State { kNew, kOnPath, kDone };

  void Visit(int index) {
    _state[static_cast<std::size_t>(index)] = kOnPath;
    _path.push_back(index);
    Walk(_prefabs[static_cast<std::size_t>(index)].root);
    _path.pop_back();
    _state[static_cast<std::size_t>(index)] = kDone;
  }

  void Walk(ObjectDesc& d) {
    if (d.prefab >= 0) {
      const State s = _state[static_cast<std::size_t>(d.prefab)];
      if (s == kOnPath) {
        std::string cycle;
        bool in = false;
        for (int p : _path) {
          in = in || p == d.prefab;
          if (in) cycle += _prefabs[static_cast<std::size_t>(p)].name + " -> ";
        }
        cycle += _prefabs[static_cast<std::size_t>(d.prefab)].name;
        _parser.Error(d.path + ".prefab", "prefab cycle " + cycle);
        d.prefab = ObjectDesc::kBroken;
      } else if (s == kNew) {
        Visit(d.prefab);
      }
    }
    for (ObjectDesc& child : d.children) Walk(child);
  }

  std::vector<PrefabDesc>& _prefabs;
  DescParser& _parser;
  std::vector<State> _state;
  std::vector<int> _path;
};

std::string ParseErrorText(const json::parse_error& e) {
  // what() is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
  std::string text = e.what();
  if (const auto close = text.find("] ");
      text.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    text.erase(0, close + 2);
  return text;
}

}  // namespace

SceneLoadResult SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {false, {file.generic_string() + ": cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(scene, text.str(), file.generic_string());
}

SceneLoadResult SceneLoader::LoadText(Scene& scene, std::string_view text, std::string fileName) {
  SceneLoadResult result;
  std::vector<std::string>& errors = result.errors;

  json document;
  try {
    document = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    errors.push_back(fileName + ": " + ParseErrorText(e));
    return result;
  }
  // Kept on the heap: the descriptions point into it and the prefab source takes it over.
  auto prefabs = std::make_unique<json>(json::object());
  DescParser parser(fileName, *prefabs, errors);
  if (!document.is_object()) {
    parser.Error("", "expected an object with \"prefabs\" and \"objects\", got " + JsonKindName(document));
    return result;
  }
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "prefabs" && it.key() != "objects") parser.Error(it.key(), "unknown member");
  if (const auto it = document.find("prefabs"); it != document.end()) {
    if (it->is_object()) {
      *prefabs = std::move(*it);
    } else {
      parser.Error("prefabs", "expected an object, got " + JsonKindName(*it));
    }
  }

  std::vector<PrefabDesc> prefabDescs;
  prefabDescs.reserve(prefabs->size());
  for (auto it = prefabs->begin(); it != prefabs->end(); ++it) {
    PrefabDesc p;
    p.name = it.key();
    p.root = parser.ParseObject(*it, "prefabs." + it.key());
    if (!p.root.name) p.root.name = p.name;
    prefabDescs.push_back(std::move(p));
  }
  CycleBreaker(prefabDescs, parser).Run();

  std::vector<ObjectDesc> objects;
  if (const auto it = document.find("objects"); it != document.end()) {
    if (it->is_array()) {
      objects.reserve(it->size());
      for (std::size_t i = 0; i < it->size(); ++i)
        objects.push_back(parser.ParseObject((*it)[i], "objects[" + std::to_string(i) + "]"));
    } else {
      parser.Error("objects", "expected an array, got " + JsonKindName(*it));
    }
  }

  auto source = std::make_unique<JsonPrefabSource>(fileName, std::move(prefabs), std::move(prefabDescs));
  {
    ObjectBuilder builder(scene, scene, *source, fileName, errors);
    builder.SetPrefabContentQuiet(true);
    for (const ObjectDesc& o : objects) builder.BuildDocumentObject(o, nullptr);
    builder.ResolveReferences();
  }
  {
    // Every prefab is built once aside, so that a copy made during play cannot meet bad data.
    // Absolute paths resolve in the scene being loaded.
    Scene scratch;
    ObjectBuilder builder(scratch, scene, *source, fileName, errors);
    builder.SetPrefabContentQuiet(true);
    for (std::size_t i = 0; i < source->Count(); ++i) builder.BuildPrefab(static_cast<int>(i), nullptr);
    builder.ResolveReferences();
  }

  result.ok = errors.empty();
  if (result.ok) scene.SetPrefabSource(std::move(source));
  return result;
}

}  // namespace engine
