#pragma once

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What every message made from outside text must be: writable as JSON (valid UTF-8) and short.
inline void CheckMessages(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    try {
      (void)nlohmann::json(line).dump();
    } catch (const nlohmann::json::exception&) {
      std::fprintf(stderr, "message is not valid UTF-8: %.200s\n", line.c_str());
      std::abort();
    }
    if (line.size() > 20000) {
      std::fprintf(stderr, "message of %zu bytes: %.200s\n", line.size(), line.c_str());
      std::abort();
    }
  }
}
