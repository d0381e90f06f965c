#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Lines are kept so that the driver and tests can read what was written; they are
// echoed to stderr only when asked. Only the last kMaxLines are kept, so a log that nothing takes
// does not grow for the life of the process, and every line is stored as SafeText, so bytes of
// outside text that are not UTF-8 never reach a reader.
class Log {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  void Write(std::string_view line);
  // A failure the player must hear of (their stored result could not be saved): written to the
  // log and, always, to standard error as "merge-suits: LINE".
  void Error(std::string_view line);
  // Lines written since the last call (at most kMaxLines); clears them.
  std::vector<std::string> Take();
  [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
  // Lines dropped since the last Take because more than kMaxLines were waiting.
  [[nodiscard]] std::size_t Dropped() const { return _dropped; }
  void SetEcho(bool echo) { _echo = echo; }

 private:
  std::vector<std::string> _lines;
  std::size_t _dropped = 0;
  bool _echo = false;
};

}  // namespace engine
