#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Follows where a JSON reader's events are in the document and refuses containers nested deeper than
// a limit, so that no later walk of the value (a destructor, a recursive reader) can be driven deeper
// by outside text. Readers call BeginValue before every value, Open/Close around containers and Key
// for each member name.
class JsonNesting {
 public:
  explicit JsonNesting(std::size_t limit) : _limit(limit) {}

  void BeginValue();
  // False, with nothing entered, when the container would be nested deeper than the limit.
  [[nodiscard]] bool Open(bool isArray);
  void Close();
  void Key(std::string_view key);

  [[nodiscard]] std::size_t Limit() const { return _limit; }
  // The path of the value begun last, as "[3].children[0]"; member names are quoted safely.
  [[nodiscard]] std::string Path() const;
  // "nested deeper than 128 levels at [0][0]...".
  [[nodiscard]] std::string TooDeepMessage() const;

 private:
  struct Level {
    bool isArray = false;
    std::size_t count = 0;  // elements begun so far
    std::string key;
  };
  std::size_t _limit;
  std::vector<Level> _levels;
};

}  // namespace engine
