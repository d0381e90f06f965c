#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// What a field codec needs from the scene loader. The loader tracks the JSON path of the
// value being read, so a failure names the file and the path.
class FieldReader {
 public:
  virtual ~FieldReader() = default;

  // Records a load error at the current JSON path.
  virtual void Fail(std::string message) = 0;
  // Enters an array element or an object member for error paths.
  virtual void Push(std::string_view key) = 0;
  virtual void Push(std::size_t index) = 0;
  virtual void Pop() = 0;

  // A reference to an object, resolved once every object of the scene or prefab copy exists.
  // "/A/B" is absolute in the scene; any other path is relative to the root of the enclosing
  // prefab copy (or of the scene), "." being that root. `apply` runs with the current path
  // restored; an unresolved path is reported by the reader and `apply` is not called.
  virtual void DeferReference(std::string path, std::function<void(GameObject*, FieldReader&)> apply) = 0;
  // While a deferred `apply` runs: the path it was deferred with (so the callback need not keep a
  // copy for its messages). Empty at other times.
  [[nodiscard]] virtual std::string_view ReferencePath() const = 0;
  // Whether the scene file defines a prefab of this name.
  [[nodiscard]] virtual bool HasPrefab(std::string_view name) const = 0;
};

}  // namespace engine
