/*
 * Keeps the table of component types and enumerations that scene loading looks up by name or C++
 * type, and reads a scene's event handlers through it. Registration fills the table and raises one
 * counter shared by all registries; lookups scan linearly and return null when nothing matches. An
 * event handler is read in two steps: its JSON, component type and method are checked at once,
 * while its target object is left to a deferred reference. Types and methods must therefore be
 * registered before the scenes that name them are read.
 */
#include "engine/scene/type_registry.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/safe_text.h"
#include "engine/scene/event_handler.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// The result points into the methods vector and an EventHandler keeps it, so adding a method to
// this type later can leave that pointer dangling.
const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

namespace {
// Constant-initialised, so registrations made from static constructors can already count.
std::atomic<std::uint64_t> version{0};
}  // namespace

std::uint64_t TypeRegistry::Version() {
  return version.load();
}

void TypeRegistry::Changed() {
  ++version;
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// Entries are held by pointer, so references from here and pointers from the lookups survive
// growth of the list.
ComponentType& TypeRegistry::Entry(std::string name, std::type_index type) {
  Changed();
  for (auto& t : _types)
    if (t->name == name) return *t;
  auto t = std::make_unique<ComponentType>();
  t->name = std::move(name);
  t->type = type;
  _types.push_back(std::move(t));
  return *_types.back();
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : _types)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* TypeRegistry::FindByType(std::type_index t) const {
  for (const auto& e : _types)
    if (e->type == t) return e.get();
  return nullptr;
}

std::string TypeRegistry::NameOf(std::type_index t) const {
  if (const ComponentType* e = FindByType(t)) return e->name;
  return t.name();
}

// The pointer survives later insertions into the map, but registering the same enumeration again
// replaces the contents behind it.
const std::vector<std::pair<std::string, long long>>* TypeRegistry::EnumTable(std::type_index t) const {
  auto it = _enums.find(t);
  return it == _enums.end() ? nullptr : &it->second;
}

std::string JsonKindName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    // Binary and discarded values end here.
    default:
      return "an unknown value";
  }
}

// Needs an integer value and a lo of zero or less, as the unsigned branch compares only with hi.
// Reading unsigned values as such keeps those above the signed maximum from turning negative.
bool JsonIntegerInRange(const nlohmann::json& j, long long lo, unsigned long long hi) {
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= hi;
  const long long v = j.get<long long>();
  // Testing v < 0 first keeps negatives from the cast: with -128 to 127, -1 passes, whereas cast
  // to unsigned it would exceed hi.
  return v >= lo && (v < 0 || static_cast<unsigned long long>(v) <= hi);
}

std::string IntegerRangeText(long long lo, unsigned long long hi) {
  return "the range " + std::to_string(lo) + " to " + std::to_string(hi);
}

bool ParseComponentIndex(std::string_view digits, std::size_t& out) {
  // Five digits give at most 99999, so n cannot overflow. Leading zeros count: "00007" is 7,
  // "000007" is refused. On failure out is untouched.
  if (digits.empty() || digits.size() > 5) return false;
  std::size_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (n > kMaxComponentIndex) return false;
  out = n;
  return true;
}

const std::vector<std::pair<std::string, long long>>* RegisteredEnumTable(std::type_index t) {
  return TypeRegistry::Global().EnumTable(t);
}

std::string RegisteredTypeName(std::type_index t) {
  return TypeRegistry::Global().NameOf(t);
}

void EventHandler::Invoke() const {
  if (IsSet()) method->call(target, arg);
}

void ReadEventHandler(const nlohmann::json& j, EventHandler& out, FieldReader& r) {
  if (!j.is_object())
    return r.Fail("expected {\"target\", \"component\", \"method\"}, got " + JsonKindName(j));
  for (const char* key : {"target", "component", "method"}) {
    if (!j.contains(key) || !j[key].is_string()) {
      r.Push(key);
      r.Fail("expected a text");
      r.Pop();
      return;
    }
  }
  // Unknown members are errors, so a misspelt "arg" is reported instead of being ignored.
  for (const auto& [k, v] : j.items()) {
    if (k != "target" && k != "component" && k != "method" && k != "arg") {
      r.Push(k);
      r.Fail("unknown member");
      r.Pop();
      return;
    }
  }
  if (j.contains("arg")) {
    if (!j["arg"].is_number_integer()) {
      r.Push("arg");
      r.Fail("expected an integer, got " + JsonKindName(j["arg"]));
      r.Pop();
      return;
    }
    out.arg = j["arg"].get<int>();
  }
  const std::string typeName = j["component"].get<std::string>();
  const std::string methodName = j["method"].get<std::string>();
  const ComponentType* type = TypeRegistry::Global().Find(typeName);
  if (!type) {
    r.Push("component");
    r.Fail("unknown component type " + QuoteText(typeName));
    r.Pop();
    return;
  }
  const MethodInfo* method = type->FindMethod(methodName);
  if (!method) {
    r.Push("method");
    r.Fail(typeName + " has no handler " + QuoteText(methodName));
    r.Pop();
    return;
  }
  // The deferred call writes through this pointer, so the handler must stay at its address until
  // references are resolved.
  EventHandler* where = &out;
  const std::string target = j["target"].get<std::string>();
  r.DeferReference(target, [where, type, method, target](GameObject* o, FieldReader& rr) {
    for (const auto& c : o->Components()) {
      // Compares the exact dynamic type: a component derived from the named type does not match,
      // and the first of several matches wins.
      if (std::type_index(typeid(*c)) == type->type) {
        where->target = c.get();
        where->method = method;
        return;
      }
    }
    rr.Fail(QuoteText(target) + " has no " + type->name);
  });
}

}  // namespace engine
