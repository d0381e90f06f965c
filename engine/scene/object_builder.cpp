/*
 * Turns object descriptions into live objects in three passes that the caller runs in order:
 * build, resolve, check. Building makes each object before its children and hands every JSON value
 * to its field's reader, which can call back to extend the path, report a fault or defer a
 * reference. Resolving replays each deferred reference under the path, scope and quiet flag it was
 * recorded with, and checking then goes over the components built. The passes share the scratch
 * lists and one stack of path segments, from which every message takes its location.
 */
#include "engine/scene/object_builder.h"

#include <cassert>
#include <utility>

#include "engine/core/safe_text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/json_prefab_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace engine {

ObjectBuilder::Scratch::Scratch() = default;
ObjectBuilder::Scratch::~Scratch() = default;

ObjectBuilder::ObjectBuilder(Scene& target, Scene& absolute, const JsonPrefabSource& prefabs,
                             std::string_view fileName, std::vector<std::string>& errors, Scratch* scratch)
    : _ownScratch(scratch ? nullptr : std::make_unique<Scratch>()),
      _s(scratch ? *scratch : *_ownScratch),
      _target(target),
      _absolute(absolute),
      _prefabs(prefabs),
      _fileName(fileName),
      _errors(errors) {
  // A batch left unfinished (nothing does that today) must not leak into the next one.
  _s.deferred.clear();
  _s.deferredAt.clear();
  _s.built.clear();
}

ObjectBuilder::~ObjectBuilder() = default;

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
    // Quiet only ever switches on going down, so prefabs nested in a quiet copy stay quiet too. It
    // is restored before the overrides below, because components the description appends to the
    // copy are its own content and must still be reported.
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
  // Without `ownScope` the caller's scope stays, even when `o` is itself a prefab copy: what a
  // description appends to a copy resolves from where the description was written, not from the
  // copy's root.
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
  o->Reserve(o->Components().size() + desc.components.size(), o->Children().size() + desc.children.size());
  AddComponents(desc.components, o, scope);
  for (const ObjectDesc& child : desc.children) Build(child, o, scope, false);
  // Overrides whatever the prefab's own root set, in either direction; a plain object had its flag
  // applied at creation.
  if (desc.prefab >= 0 && desc.active) o->SetActive(*desc.active);
  return o;
}

void ObjectBuilder::AddComponents(const std::vector<ComponentDesc>& comps, GameObject* o, GameObject* scope) {
  // Set on every call and read by DeferReference while the fields below are read. Children are
  // built after this returns, so their calls may overwrite it.
  _scope = scope;
  for (const ComponentDesc& comp : comps) {
    Component* c = o->AddComponent(comp.type->create(), comp.type->name);
    _s.built.push_back({c, &comp, _quiet});
    PushStored(comp.path);
    for (const FieldDesc& f : comp.fields) {
      PushStored(f.field->name);
      f.field->read(c, *f.value, *this);
      Pop();
    }
    Pop();
  }
}

void ObjectBuilder::ResolveReferences() {
  // Walked by index: nothing defers while resolving today, but an apply may.
  for (std::size_t i = 0; i < _s.deferred.size(); ++i) {
    // Moved out first: an apply that defers another reference can grow the list and would
    // invalidate a reference into it.
    Deferred d = std::move(_s.deferred[i]);
    _depth = 0;
    for (std::size_t k = 0; k < d.atCount; ++k) {
      const Segment& from = _s.deferredAt[d.atBegin + k];
      Segment& to = PushSegment();
      to.raw = from.raw;
      to.key.assign(from.key);
      to.index = from.index;
      to.isIndex = from.isIndex;
    }
    _quiet = d.quiet;
    if (GameObject* o = Resolve(d.path, d.scope)) {
      _applying = &d.path;
      d.apply(o, *this);
      _applying = nullptr;
    } else if (d.path == "." && !d.scope) {
      Fail("\".\" names the root of a prefab copy and is not inside one");
    } else {
      Fail("no object at " + QuoteText(d.path));
    }
  }
  _s.deferred.clear();
  _s.deferredAt.clear();
  _depth = 0;
  _quiet = false;
}

void ObjectBuilder::CheckRequired() {
  std::vector<std::string> faults;
  for (const BuiltComponent& b : _s.built) {
    const ComponentType& type = *b.desc->type;
    _depth = 0;
    _quiet = b.quiet;
    PushStored(b.desc->path);
    const auto where = [&] { return " (on " + QuoteText(b.component->gameObject()->Path(), 120) + ")"; };
    for (const FieldInfo& f : type.fields) {
      if (!f.missing) continue;
      const std::string what = f.missing(b.component);
      if (what.empty()) continue;
      PushStored(f.name);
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
  _s.built.clear();
  _depth = 0;
  _quiet = false;
}

// In a prefab copy "Gun/Tip" is searched below the copy's root, while "/Gun/Tip" goes to the
// absolute scene. With no scope both go there, except ".", which has no root to name and gives
// nullptr.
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

// Keys are joined with dots and indices attach directly: a stored "prefabs.Enemy.components[1]",
// the key "targets" and index 2 give "prefabs.Enemy.components[1].targets[2]".
std::string ObjectBuilder::CurrentPath() const {
  std::string path;
  for (std::size_t i = 0; i < _depth; ++i) {
    const Segment& s = _s.segments[i];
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

// Segments past the depth are old ones waiting for reuse, so the fields that choose how a segment
// prints are reset; `index` may stay stale because it is read only when `isIndex` is set. The
// returned reference holds until the next push, which may reallocate the list.
ObjectBuilder::Segment& ObjectBuilder::PushSegment() {
  if (_depth == _s.segments.size()) _s.segments.emplace_back();
  Segment& s = _s.segments[_depth++];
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

// The segments are copied because the live ones are popped and overwritten before resolving. Runs
// lie back to back: a first reference at depth 2 takes entries 0 and 1, and the next begins at 2.
void ObjectBuilder::DeferReference(std::string path, std::function<void(GameObject*, FieldReader&)> apply) {
  const std::size_t begin = _s.deferredAt.size();
  const auto first = _s.segments.begin();
  _s.deferredAt.insert(_s.deferredAt.end(), first, first + static_cast<std::ptrdiff_t>(_depth));
  _s.deferred.push_back(Deferred{begin, _depth, _scope, _quiet, std::move(path), std::move(apply)});
}

bool ObjectBuilder::HasPrefab(std::string_view name) const {
  return _prefabs.Has(name);
}

// Empty except while an apply runs; the view points at that reference's own path and must not be
// kept beyond the call.
std::string_view ObjectBuilder::ReferencePath() const {
  return _applying ? std::string_view(*_applying) : std::string_view{};
}

}  // namespace engine
