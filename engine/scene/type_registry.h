#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class GameObject;
class FieldReader;

// One serialised field of a component type: its name in the scene file and how to read it.
struct FieldInfo {
  std::string name;
  std::function<void(Component*, const nlohmann::json&, FieldReader&)> read;
  // Set for a reference the type's code uses without checking: after loading, what is missing
  // ("is not set", "[2] is null"), or an empty text when the field is complete.
  std::function<std::string(const Component*)> missing;
};

// A handler a scene control can call by name (a button's click).
struct MethodInfo {
  std::string name;
  std::function<void(Component*, int)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // What the type needs beyond its fields (companion components on its object); appends one
  // message for each fault. Runs once the component's references are resolved.
  std::function<void(const Component&, std::vector<std::string>&)> check;

  [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view n) const;
};

template <class T>
class ComponentTypeBuilder;

// Every component type the scene file may name, with its fields listed once.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Registers T under `name`; registering the same name again returns the existing entry.
  template <class T>
  ComponentTypeBuilder<T> Add(std::string name);

  [[nodiscard]] const ComponentType* Find(std::string_view name) const;
  [[nodiscard]] const ComponentType* FindByType(std::type_index t) const;
  // The registered name of a C++ type, or its mangled name when unregistered (messages only).
  [[nodiscard]] std::string NameOf(std::type_index t) const;

  // Enumerations read by name.
  template <class E>
  void AddEnum(std::vector<std::pair<std::string, E>> names) {
    Changed();
    auto& table = _enums[std::type_index(typeid(E))];
    table.clear();
    for (auto& [n, v] : names) table.emplace_back(n, static_cast<long long>(v));
  }
  [[nodiscard]] const std::vector<std::pair<std::string, long long>>* EnumTable(std::type_index t) const;

  // Counts every registration in any registry (types, fields, checks, enumerations): what was
  // learnt from an earlier load of the same scene file (its descriptions point at fields; it
  // built without a fault) holds only while this stays the same.
  [[nodiscard]] static std::uint64_t Version();
  static void Changed();

 private:
  ComponentType& Entry(std::string name, std::type_index type);
  std::vector<std::unique_ptr<ComponentType>> _types;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> _enums;
};

}  // namespace engine

#include "engine/scene/field_codec.h"

namespace engine {

// What a required field of type M lacks: a null pointer, a null element of a list.
template <class M>
struct RequiredCheck {
  static_assert(sizeof(M) == 0, "only references and lists of references can be required");
};
template <class P>
struct RequiredCheck<P*> {
  static std::string Missing(P* const& p) { return p ? std::string() : std::string("is not set"); }
};
template <class P>
struct RequiredCheck<std::vector<P*>> {
  static std::string Missing(const std::vector<P*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i]) return "[" + std::to_string(i) + "] is null";
    return {};
  }
};

// Registers a type's fields. A reference that the type's code dereferences without a check is
// marked Required() right after its Field(), so that a scene leaving it unset (missing, null, a
// null list element) is refused at load with the object's path and the field, instead of crashing
// at the first stage; a need that no single field shows (a companion component) goes in Check().
//
//   r.Add<EnemyManager>("EnemyManager").Field("_spawnTr", &EnemyManager::_spawnTr).Required();
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& t) : _t(t) {}

  template <class M>
  ComponentTypeBuilder& Field(std::string name, M T::*member) {
    _required = {};
    if (_t.FindField(name)) return *this;
    TypeRegistry::Changed();
    _t.fields.push_back({std::move(name),
                         [member](Component* c, const nlohmann::json& j, FieldReader& r) {
                           FieldCodec<M>::Read(j, static_cast<T*>(c)->*member, r);
                         },
                         {}});
    if constexpr (std::is_pointer_v<M> || IsPointerList<M>::value) {
      _required = [member](const Component* c) {
        return RequiredCheck<M>::Missing(static_cast<const T*>(c)->*member);
      };
    }
    _last = _t.fields.size() - 1;
    return *this;
  }
  // Marks the field added last as needed by the type's code. Only references and lists of them.
  ComponentTypeBuilder& Required() {
    TypeRegistry::Changed();
    if (_required && _last < _t.fields.size()) _t.fields[_last].missing = _required;
    return *this;
  }
  // A check of the whole component, for needs beyond its fields; `fn(const T&, messages)`.
  template <class F>
  ComponentTypeBuilder& Check(F fn) {
    TypeRegistry::Changed();
    _t.check = [fn](const Component& c, std::vector<std::string>& out) { fn(static_cast<const T&>(c), out); };
    return *this;
  }
  // Field(name, member).Required() in one call.
  template <class M>
  ComponentTypeBuilder& Required(std::string name, M T::*member) {
    return Field(std::move(name), member).Required();
  }
  // Fields of a base class, listed where the base is registered.
  template <class B>
  ComponentTypeBuilder& Base() {
    TypeRegistry::Changed();
    const ComponentType* b = TypeRegistry::Global().FindByType(typeid(B));
    if (b) {
      for (const auto& f : b->fields)
        if (!_t.FindField(f.name)) _t.fields.push_back(f);
      if (!_t.check) _t.check = b->check;
      for (const auto& m : b->methods)
        if (!_t.FindMethod(m.name)) _t.methods.push_back(m);
    }
    return *this;
  }
  ComponentTypeBuilder& Method(std::string name, void (T::*fn)()) {
    TypeRegistry::Changed();
    if (!_t.FindMethod(name))
      _t.methods.push_back({std::move(name), [fn](Component* c, int) { (static_cast<T*>(c)->*fn)(); }});
    return *this;
  }
  ComponentTypeBuilder& Method(std::string name, void (T::*fn)(int)) {
    TypeRegistry::Changed();
    if (!_t.FindMethod(name))
      _t.methods.push_back({std::move(name), [fn](Component* c, int a) { (static_cast<T*>(c)->*fn)(a); }});
    return *this;
  }

 private:
  template <class M>
  struct IsPointerList : std::false_type {};
  template <class P>
  struct IsPointerList<std::vector<P*>> : std::true_type {};

  ComponentType& _t;
  std::function<std::string(const Component*)> _required;
  std::size_t _last = static_cast<std::size_t>(-1);
};

template <class T>
ComponentTypeBuilder<T> TypeRegistry::Add(std::string name) {
  ComponentType& t = Entry(std::move(name), std::type_index(typeid(T)));
  if (!t.create) t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  return ComponentTypeBuilder<T>(t);
}

}  // namespace engine
