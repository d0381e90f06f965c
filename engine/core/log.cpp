#include "engine/core/log.h"

#include <iostream>

namespace engine {

void Log::Write(std::string_view line) {
  _lines.emplace_back(line);
  if (_echo) std::cerr << "[log] " << line << '\n';
}

void Log::Error(std::string_view line) {
  _lines.emplace_back(line);
  std::cerr << "merge-suits: " << line << std::endl;
}

std::vector<std::string> Log::Take() {
  std::vector<std::string> out;
  out.swap(_lines);
  return out;
}

}  // namespace engine
