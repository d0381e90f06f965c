#include "engine/scene/object_builder.h"

#include <cassert>
#include <utility>

#include "engine/core/safe_text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/json_prefab_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace engine {

ObjectBuilder::ObjectBuilder(Scene& target, Scene& absolute, const JsonPrefabSource& prefabs,
                             std::string_view fileName, std::vector<std::string>& errors)
    : _target(target), _absolute(absolute), _prefabs(prefabs), _fileName(fileName), _errors(errors) {
}

GameObject* ObjectBuilder::BuildDocumentObject(const ObjectDesc& desc, GameObject* parent) {
  return Build(desc, parent, nullptr, false);
}

GameObject* ObjectBuilder::BuildPrefab(int index, GameObject* parent) {
  return Build(_prefabs.At(index).root, parent, nullptr, true);
}

GameObject* ObjectBuilder::Build(const ObjectDesc& desc, GameObject* parent, GameObject* scope,
                                 bool ownScope) {
  if (desc.prefab == ObjectDesc::kBroken) return nullptr;

  GameObject* o = nullptr;
  if (desc.prefab >= 0) {
    const bool wasQuiet = _quiet;
    _quiet = _quiet || _prefabContentQuiet;
    o = Build(_prefabs.At(desc.prefab).root, parent, nullptr, true);
    _quiet = wasQuiet;
    if (!o) return nullptr;
    if (desc.name) o->SetName(*desc.name);
  } else {
    o = _target.CreateObject(desc.name.value_or("GameObject"), parent);
    // Before any child exists, so the children start inactive in the hierarchy.
    if (desc.active && !*desc.active) o->SetActive(false);
  }
  if (ownScope) scope = o;

  if (desc.tag) o->SetTag(*desc.tag);
  if (desc.layer) o->SetLayer(*desc.layer);
  if (desc.position) {
    Vec3 p = o->LocalPosition();
    p = {desc.position->value.x, desc.position->value.y, desc.position->hasZ ? desc.position->value.z : p.z};
    o->SetLocalPosition(p);
  }
  if (desc.scale) {
    Vec3 s = o->LocalScale();
    s = {desc.scale->value.x, desc.scale->value.y, desc.scale->hasZ ? desc.scale->value.z : s.z};
    o->SetLocalScale(s);
  }
  AddComponents(desc.components, o, scope);
  for (const ObjectDesc& child : desc.children) Build(child, o, scope, false);
  if (desc.prefab >= 0 && desc.active) o->SetActive(*desc.active);
  return o;
}

void ObjectBuilder::AddComponents(const std::vector<ComponentDesc>& comps, GameObject* o, GameObject* scope) {
  _scope = scope;
  for (const ComponentDesc& comp : comps) {
    Component* c = o->AddComponent(comp.type->create(), comp.type->name);
    if (!comp.type->required.empty()) _checks.push_back({c, comp.type, &comp.path, _quiet});
    _built.push_back({c, &comp, _quiet});
    PushSegment().raw = &comp.path;
    for (const FieldDesc& f : comp.fields) {
      Push(f.field->name);
      f.field->read(c, *f.value, *this);
      Pop();
    }
    Pop();
  }
}

void ObjectBuilder::ResolveReferences() {
  // Walked by index: nothing defers while resolving today, but an apply may.
  for (std::size_t i = 0; i < _deferred.size(); ++i) {
    Deferred d = std::move(_deferred[i]);
    std::swap(_segments, d.at);
    _depth = _segments.size();
    _quiet = d.quiet;
    if (GameObject* o = Resolve(d.path, d.scope)) {
      d.apply(o, *this);
    } else if (d.path == "." && !d.scope) {
      Fail("\".\" names the root of a prefab copy and is not inside one");
    } else {
      Fail("no object at " + QuoteText(d.path));
    }
  }
  _deferred.clear();
  _depth = 0;
  for (const Check& check : _checks) {
    if (check.quiet) continue;
    const ComponentType* type = check.type;
    for (const RequiredField& r : type->required) {
      const std::string problem = r.problem(check.component);
      if (problem.empty()) continue;
      _quiet = false;
      _depth = 0;
      PushSegment().raw = check.path;
      Push(r.name);
      Fail(type->name + " on \"" + check.component->gameObject()->Path() +
           "\" needs this reference: " + problem);
      _depth = 0;
    }
  }
  _checks.clear();
  _quiet = false;
}

void ObjectBuilder::CheckRequired() {
  std::vector<std::string> faults;
  for (const BuiltComponent& b : _built) {
    const ComponentType& type = *b.desc->type;
    _depth = 0;
    _quiet = b.quiet;
    PushSegment().raw = &b.desc->path;
    const auto where = [&] { return " (on " + QuoteText(b.component->gameObject()->Path(), 120) + ")"; };
    for (const FieldInfo& f : type.fields) {
      if (!f.missing) continue;
      const std::string what = f.missing(b.component);
      if (what.empty()) continue;
      Push(f.name);
      Fail(type.name + " needs this reference: " + what + where());
      Pop();
    }
    if (type.check) {
      faults.clear();
      type.check(*b.component, faults);
      for (const std::string& fault : faults) Fail(fault + where());
    }
    Pop();
  }
  _built.clear();
  _depth = 0;
  _quiet = false;
}

GameObject* ObjectBuilder::Resolve(std::string_view path, GameObject* scope) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/' || !scope) return path == "." ? nullptr : _absolute.Find(path);
  return scope->FindChild(path);
}

void ObjectBuilder::Fail(std::string message) {
  if (_quiet) return;
  std::string line(_fileName);
  line += ": ";
  const std::string path = CurrentPath();
  if (!path.empty()) {
    line += path;
    line += ": ";
  }
  line += message;
  _errors.push_back(std::move(line));
}

std::string ObjectBuilder::CurrentPath() const {
  std::string path;
  for (std::size_t i = 0; i < _depth; ++i) {
    const Segment& s = _segments[i];
    if (s.isIndex) {
      path += '[';
      path += std::to_string(s.index);
      path += ']';
      continue;
    }
    if (!path.empty()) path += '.';
    path += s.raw ? *s.raw : s.key;
  }
  return path;
}

ObjectBuilder::Segment& ObjectBuilder::PushSegment() {
  if (_depth == _segments.size()) _segments.emplace_back();
  Segment& s = _segments[_depth++];
  s.raw = nullptr;
  s.isIndex = false;
  s.key.clear();
  return s;
}

void ObjectBuilder::Push(std::string_view key) {
  PushSegment().key.assign(key);
}

void ObjectBuilder::Push(std::size_t index) {
  Segment& s = PushSegment();
  s.isIndex = true;
  s.index = index;
}

void ObjectBuilder::Pop() {
  assert(_depth > 0);
  --_depth;
}

void ObjectBuilder::DeferReference(std::string path, std::function<void(GameObject*, FieldReader&)> apply) {
  const auto first = _segments.begin();
  _deferred.push_back(Deferred{std::vector<Segment>(first, first + static_cast<std::ptrdiff_t>(_depth)),
                               _scope, _quiet, std::move(path), std::move(apply)});
}

bool ObjectBuilder::HasPrefab(std::string_view name) const {
  return _prefabs.Has(name);
}

}  // namespace engine
