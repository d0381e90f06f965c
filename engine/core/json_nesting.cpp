/*
 * Keeps a stack of the containers still open, from which both the depth check and the path in
 * error messages are computed.
 */
#include "engine/core/json_nesting.h"

#include "engine/core/safe_text.h"

namespace engine {

void JsonNesting::BeginValue() {
  if (!_levels.empty() && _levels.back().isArray) ++_levels.back().count;
}

bool JsonNesting::Open(bool isArray) {
  // With a limit of 2, a third nested container finds two levels here and is refused.
  if (_levels.size() >= _limit) return false;
  _levels.push_back(Level{isArray, 0, {}});
  return true;
}

void JsonNesting::Close() {
  if (!_levels.empty()) _levels.pop_back();
}

void JsonNesting::Key(std::string_view key) {
  if (!_levels.empty()) _levels.back().key.assign(key);
}

std::string JsonNesting::Path() const {
  std::string path;
  for (const Level& l : _levels) {
    if (l.isArray) {
      path += '[';
      // The count includes the element in progress, so three begun elements give index 2.
      path += std::to_string(l.count == 0 ? 0 : l.count - 1);
      path += ']';
    } else {
      if (!path.empty()) path += '.';
      path += SafeText(l.key.size() > 60 ? std::string_view(l.key).substr(0, 60) : std::string_view(l.key));
    }
  }
  return path;
}

std::string JsonNesting::TooDeepMessage() const {
  return "nested deeper than " + std::to_string(_limit) + " levels at " +
         (_levels.empty() ? "the top" : Path());
}

}  // namespace engine
