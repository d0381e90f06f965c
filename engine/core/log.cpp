/*
 * Stores log lines until Take hands them over, echoing them to standard error on request or for
 * failures.
 */
#include "engine/core/log.h"

#include <iostream>

#include "engine/core/safe_text.h"

namespace engine {

void Log::Write(std::string_view line) {
  if (_lines.size() >= kMaxLines) {
    _lines.erase(_lines.begin());
    ++_dropped;
  }
  _lines.push_back(SafeText(line));
  if (_echo) std::cerr << "[log] " << _lines.back() << '\n';
}

void Log::Error(std::string_view line) {
  _lines.emplace_back(line);
  std::cerr << "merge-suits: " << line << std::endl;
}

std::vector<std::string> Log::Take() {
  std::vector<std::string> out;
  // The swap hands over the lines uncopied and leaves the log empty.
  out.swap(_lines);
  _dropped = 0;
  return out;
}

}  // namespace engine
