/*
 * Implements the object tree: activation, parenting and world transforms. A change of activation
 * runs down the tree through UpdateActive, which stops routines and calls the components'
 * callbacks. A change of transform stamps the object and its descendants with a new number from a
 * counter in the scene, while world values are computed on reading and cached under that number.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

// Bit for bit, so that writing -0 over 0 or a NaN over itself is still seen as it is.
bool SameBits(const Vec3& a, const Vec3& b) {
  const auto bits = [](float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

}  // namespace

Scene& Component::GetScene() const {
  return _gameObject->GetScene();
}

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // A root counts as having an active parent.
  UpdateActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::UpdateActive(bool parentActive) {
  const bool now = parentActive && _activeSelf;
  // Ends the walk where nothing changes: a child that is switched off itself stays off when its
  // parent comes on, and its subtree isn't visited.
  if (now == _activeInHierarchy) return;
  // Set before the callbacks, so that OnEnable can start routines and StartRoutine refuses them in
  // OnDisable.
  _activeInHierarchy = now;
  ++_generation;
  // Components are walked by index: a callback may add nothing here, but may touch other objects.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!now) {
      if (Behaviour* b = c->AsBehaviour()) _scene.GetScheduler().StopAll(b);
    }
    // Until Awake has run, the state changes silently, without callbacks.
    if (_awoken) {
      if (now) {
        c->OnEnable();
      } else {
        c->OnDisable();
      }
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActive(_activeInHierarchy);
}

// The local position and scale are kept, so the object moves in the world with its new parent.
// `parent` must not be a descendant: the loop would make the recursive walks endless.
void GameObject::SetParent(GameObject* parent) {
  if (_parent == parent) return;
  assert(parent != this);
  if (_parent) {
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    _scene.RemoveRoot(this);
  }
  _parent = parent;
  if (_parent) {
    _parent->_children.push_back(this);
  } else {
    _scene.AddRoot(this);
  }
  // Comes before UpdateActive so that OnEnable already reads world values under the new parent.
  TransformChanged();
  UpdateActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::SetLocalPosition(Vec3 p) {
  if (SameBits(p, _localPosition)) return;
  _localPosition = p;
  TransformChanged();
}

void GameObject::SetLocalScale(Vec3 s) {
  if (SameBits(s, _localScale)) return;
  _localScale = s;
  TransformChanged();
}

void GameObject::TransformChanged() {
  // Drawing on one counter for the whole scene means a new version can't equal one this object
  // cached under an earlier parent.
  SetWorldVersion(++_scene._transformEpoch);
}

void GameObject::SetWorldVersion(std::uint64_t version) {
  _worldVersion = version;
  for (GameObject* child : _children) child->SetWorldVersion(version);
}

// Empty and "." parts are skipped, so "/A//./B" equals "A/B" and an empty path gives this object.
// The first child of a name is taken without going back: if only the second of two As has a B,
// "A/B" gives nullptr.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (head.empty() || head == ".") continue;
    const GameObject* next = nullptr;
    for (GameObject* c : cur->_children) {
      if (c->_name == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = _parent ? _parent->Path() : std::string{};
  p += '/';
  p += _name;
  return p;
}

Vec3 GameObject::Position() const {
  if (!_parent) return _localPosition;
  UpdateWorldCache();
  return _worldPosition;
}

void GameObject::SetPosition(Vec3 world) {
  if (!_parent) {
    SetLocalPosition(world);
    return;
  }
  const Vec3 pp = _parent->Position();
  const Vec3 ps = _parent->LossyScale();
  // A parent scale of 0 has no inverse, so the local value becomes 0 instead of an infinity or
  // NaN. Otherwise, a parent at 10 with scale 2 and a target of 16 give local 3, which composes
  // back to 10 + 2 * 3.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  SetLocalPosition({div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)});
}

Vec3 GameObject::LossyScale() const {
  if (!_parent) return _localScale;
  UpdateWorldCache();
  return _worldScale;
}

// Needs a parent; the callers return early for a root. The cached version starts at the largest
// value and the world version at 0, so the first read computes.
void GameObject::UpdateWorldCache() const {
  // Every change of this transform, an ancestor's or the parent gives a new world version.
  if (_cachedVersion == _worldVersion) return;
  // These reads refresh the parent's cache first, so the climb ends at the nearest ancestor that
  // is up to date.
  const Vec3 pp = _parent->Position();
  const Vec3 ps = _parent->LossyScale();
  _worldPosition = {pp.x + ps.x * _localPosition.x, pp.y + ps.y * _localPosition.y,
                    pp.z + ps.z * _localPosition.z};
  _worldScale = {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
  _cachedVersion = _worldVersion;
}

void GameObject::Reserve(std::size_t components, std::size_t children) {
  _components.reserve(components);
  _children.reserve(children);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, std::string_view typeName) {
  // Set before Awake, since GetScene goes through this pointer.
  c->_gameObject = this;
  c->_typeName = typeName;
  _components.push_back(std::move(c));
  Component* raw = _components.back().get();
  // Objects added after the scene was built are set up at once.
  if (_awoken) {
    raw->Awake();
    // An object that is awoken but not yet started gets only Awake here.
    if (_started) raw->Start();
  }
  return raw;
}

}  // namespace engine
