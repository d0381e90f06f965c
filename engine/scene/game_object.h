#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/vec3.h"

namespace engine {

class Scene;

// A scene object. Created and owned by its Scene; never copied (pooled objects are reused).
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] Scene& GetScene() const { return _scene; }
  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  // Counts every activation change, so a holder can tell one life of a pooled object from the next.
  [[nodiscard]] std::uint32_t Generation() const { return _generation; }

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Deactivating ends every timed routine of the behaviours on this object and its descendants.
  void SetActive(bool active);

  [[nodiscard]] GameObject* Parent() const { return _parent; }
  [[nodiscard]] const std::vector<GameObject*>& Children() const { return _children; }
  void SetParent(GameObject* parent);
  // The child with this name, or a path of names separated by '/'; nullptr when missing.
  [[nodiscard]] GameObject* FindChild(std::string_view path) const;
  // "/Root/Child/Grandchild".
  [[nodiscard]] std::string Path() const;

  // Transform. Positions and scales are local to the parent; world values compose them.
  [[nodiscard]] Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p);
  [[nodiscard]] Vec3 Position() const;
  void SetPosition(Vec3 world);
  [[nodiscard]] Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s);
  [[nodiscard]] Vec3 LossyScale() const;
  // Changes whenever the world position or scale may have changed: a new local value here or on an
  // ancestor, or a new parent. Writing the value an object already has changes nothing. Lets the
  // physics read again only the objects that moved.
  [[nodiscard]] std::uint64_t WorldVersion() const { return _worldVersion; }

  // The component as a T, or nullptr. A final T is told by its exact type, which costs far less
  // than a dynamic_cast; the hit tests and contacts ask every component of many objects.
  template <class T>
  [[nodiscard]] static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  // Components.
  // `typeName` is the registered name of a component the scene file made; it must outlive the
  // component (the type registry's names do).
  Component* AddComponent(std::unique_ptr<Component> c, std::string_view typeName = {});
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  // Room for this many components and children in all, for a builder that knows them up front.
  void Reserve(std::size_t components, std::size_t children);

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : _components)
      if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  // The first T on this object or a descendant, depth first; only active objects unless asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
      if (T* t = As<T>(c.get())) out.push_back(t);
    for (GameObject* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

 private:
  friend class Scene;
  void UpdateActive(bool parentActive);
  void TransformChanged();
  void SetWorldVersion(std::uint64_t version);
  void UpdateWorldCache() const;

  Scene& _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _awoken = false;
  bool _started = false;
  std::uint32_t _generation = 0;
  std::uint64_t _worldVersion = 0;
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  Vec3 _localPosition;
  Vec3 _localScale{1.0f, 1.0f, 1.0f};
  // World position and lossy scale of a child as of world version `_cachedVersion`, so that deep
  // objects do not walk their parents on every read.
  mutable Vec3 _worldPosition;
  mutable Vec3 _worldScale;
  mutable std::uint64_t _cachedVersion = ~std::uint64_t{0};
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
