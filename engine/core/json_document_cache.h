#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parsed JSON documents shared by every reader of the process, keyed by their exact text: a file
// read again (the scene of every bot run) is compared byte for byte and not parsed again. A
// document is immutable once parsed and may be read from any thread. Only the few documents read
// last are kept; texts that fail to parse are never kept.
class JsonDocumentCache {
 public:
  static constexpr std::size_t kMaxEntries = 4;

  // As ParseJsonLimited: nullptr with `error` set when the text is refused.
  [[nodiscard]] static std::shared_ptr<const nlohmann::json> Parse(std::string_view text,
                                                                   std::size_t maxDepth, std::string& error);
  // Forgets every kept document (a benchmark of the first read).
  static void Clear();
};

}  // namespace engine
