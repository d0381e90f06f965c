#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Lines are kept so that the driver and tests can read what was written;
// they are echoed to stderr only when asked.
class Log {
 public:
  void Write(std::string_view line);
  // A failure the player must hear of (their stored result could not be saved): written to the
  // log and, always, to standard error as "merge-suits: LINE".
  void Error(std::string_view line);
  // Lines written since the last call; clears them.
  std::vector<std::string> Take();
  [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
  void SetEcho(bool echo) { _echo = echo; }

 private:
  std::vector<std::string> _lines;
  bool _echo = false;
};

}  // namespace engine
