/*
 * Reads JSON values into C++ fields, with the codec chosen at compile time by the field's type. A
 * Read stores its value or reports through FieldReader::Fail and returns normally, so loading can
 * go on and gather further errors. Object and component references can't be filled while their
 * targets may not exist yet, so those codecs queue a callback holding the field's address. The
 * field must therefore stay where it is until the references are resolved.
 */
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/safe_text.h"
#include "engine/scene/event_handler.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab_ref.h"
#include "engine/scene/vec3.h"

namespace engine {

class TypeRegistry;
std::string JsonKindName(const nlohmann::json& j);
// Pairs of name and value for an enum type. The enum codec allows for nullptr here.
const std::vector<std::pair<std::string, long long>>* RegisteredEnumTable(std::type_index t);
std::string RegisteredTypeName(std::type_index t);
void ReadEventHandler(const nlohmann::json& j, EventHandler& out, FieldReader& r);
// The N of "path@N": decimal digits, at most kMaxComponentIndex.
bool ParseComponentIndex(std::string_view digits, std::size_t& out);
inline constexpr std::size_t kMaxComponentIndex = 65535;

// How one C++ field type is read from the scene file. Specialised below for every kind the
// scene uses; a field of another type does not compile.
template <class T, class Enable = void>
struct FieldCodec;

// The numbers 0 and 1 are not taken as booleans.
template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, FieldReader& r) {
    if (!j.is_boolean()) return r.Fail("expected a boolean, got " + JsonKindName(j));
    out = j.get<bool>();
  }
};

// Whether an integer of the document fits in [lo, hi]; JSON integers beyond long long arrive unsigned.
bool JsonIntegerInRange(const nlohmann::json& j, long long lo, unsigned long long hi);
std::string IntegerRangeText(long long lo, unsigned long long hi);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader& r) {
    if (!j.is_number_integer()) return r.Fail("expected an integer, got " + JsonKindName(j));
    // A signed lower and an unsigned upper bound let one check serve every width: an 8-bit signed
    // field gives -128 and 127, while an unsigned 64-bit one gives 0 and 18446744073709551615,
    // which no long long can hold.
    constexpr auto lo = static_cast<long long>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (!JsonIntegerInRange(j, lo, hi)) return r.Fail(j.dump() + " is outside " + IntegerRangeText(lo, hi));
    // An unsigned 64-bit value above the long long range survives the detour: 18446744073709551615
    // becomes -1 and the cast to T turns it back.
    out = static_cast<T>(j.get<long long>());
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader& r) {
    if (!j.is_number()) return r.Fail("expected a number, got " + JsonKindName(j));
    const double v = j.get<double>();
    // Tested before the cast, because converting a double outside the target's range is undefined:
    // 1e39 is refused for a float and accepted for a double. The negated form makes a NaN fail
    // too.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())))
      return r.Fail(j.dump() + " is too large");
    out = static_cast<T>(v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, FieldReader& r) {
    if (!j.is_string()) return r.Fail("expected a text, got " + JsonKindName(j));
    out = j.get_ref<const std::string&>();
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& out, FieldReader& r) {
    const auto* table = RegisteredEnumTable(typeid(E));
    if (!j.is_string())
      return r.Fail("expected the name of a " + RegisteredTypeName(typeid(E)) + ", got " + JsonKindName(j));
    const std::string& name = j.get_ref<const std::string&>();
    if (table) {
      // Names must match exactly, including case; the number behind a name is not accepted in its
      // place.
      for (const auto& [n, v] : *table)
        if (n == name) {
          out = static_cast<E>(v);
          return;
        }
    }
    std::string known;
    if (table)
      for (const auto& [n, v] : *table) known += (known.empty() ? "" : ", ") + n;
    r.Fail(QuoteText(name) + " is not one of " + known);
  }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& out, FieldReader& r) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return r.Fail("expected [x, y] or [x, y, z]");
    // Collected here first, so that a bad element leaves `out` wholly unchanged.
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return r.Fail("expected a number at index " + std::to_string(i));
      const double d = j[i].get<double>();
      if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        return r.Fail("the number at index " + std::to_string(i) + " is too large");
      v[i] = static_cast<float>(d);
    }
    // The two-number form keeps the z already in the field: [1, 2] read over (5, 6, 7) gives (1,
    // 2, 7).
    out = {v[0], v[1], j.size() == 3 ? v[2] : out.z};
  }
};

template <>
struct FieldCodec<PrefabRef> {
  static void Read(const nlohmann::json& j, PrefabRef& out, FieldReader& r) {
    if (!j.is_string()) return r.Fail("expected a prefab name, got " + JsonKindName(j));
    const std::string& name = j.get_ref<const std::string&>();
    // Checked while loading, so an unknown name is reported at its place in the file and not when
    // a copy is first wanted.
    if (!r.HasPrefab(name)) return r.Fail("no prefab named " + QuoteText(name));
    out.name = name;
  }
};

template <>
struct FieldCodec<EventHandler> {
  static void Read(const nlohmann::json& j, EventHandler& out, FieldReader& r) {
    ReadEventHandler(j, out, r);
  }
};

// An object reference: "path".
template <>
struct FieldCodec<GameObject*> {
  static void Read(const nlohmann::json& j, GameObject*& out, FieldReader& r) {
    // An explicit null clears the field at once; nothing is deferred.
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) return r.Fail("expected an object path, got " + JsonKindName(j));
    GameObject** where = &out;
    r.DeferReference(j.get<std::string>(), [where](GameObject* o, FieldReader&) { *where = o; });
  }
};

// A component reference: "path" takes the first component of the field's type on that object,
// "path@N" the N-th (from 0), for objects that carry several of one type.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const nlohmann::json& j, T*& out, FieldReader& r) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) return r.Fail("expected a component path, got " + JsonKindName(j));
    std::string path = j.get<std::string>();
    std::size_t index = 0;
    // The last '@' splits off the index: "/A@B@2" means component 2 of "/A@B". An object whose
    // name holds an '@' thus needs its index written out, even when it is 0.
    if (const auto at = path.rfind('@'); at != std::string::npos) {
      if (!ParseComponentIndex(std::string_view(path).substr(at + 1), index))
        return r.Fail("bad component index in " + QuoteText(path));
      path.resize(at);
    }
    T** where = &out;
    // Two words: the callback stays inside std::function without a heap block of its own.
    r.DeferReference(std::move(path), [where, index](GameObject* o, FieldReader& rr) {
      // Counts only components that are a T. On an object with a Collider2D between two Ts, index
      // 1 takes the third component.
      std::size_t seen = 0;
      for (const auto& c : o->Components()) {
        if (T* t = GameObject::As<T>(c.get())) {
          if (seen++ == index) {
            *where = t;
            return;
          }
        }
      }
      // Index 0 is left out of the message, as it means the same as a path without an index.
      rr.Fail(QuoteText(rr.ReferencePath()) + " has no " + RegisteredTypeName(typeid(T)) +
              (index ? " number " + std::to_string(index) : std::string{}));
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, FieldReader& r) {
    if (!j.is_array()) return r.Fail("expected an array, got " + JsonKindName(j));
    // Clearing first makes resize build every element anew, so a two-number Vec3 can't pick up the
    // z of an earlier value.
    out.clear();
    // Sized up front: deferred references keep pointers into the elements.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Read returns normally even after Fail, so each Push meets its Pop and one bad element
      // doesn't hide errors in the later ones.
      r.Push(i);
      // std::vector<bool> hands out a proxy, which can't bind to the bool& that Read takes. A
      // failed read stores false.
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, r);
        out[i] = b;
      } else {
        FieldCodec<T>::Read(j[i], out[i], r);
      }
      r.Pop();
    }
  }
};

}  // namespace engine
