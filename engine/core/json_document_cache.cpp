#include "engine/core/json_document_cache.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/json_parse.h"

namespace engine {
namespace {

struct Entry {
  std::string text;
  std::size_t maxDepth = 0;
  std::shared_ptr<const nlohmann::json> document;
};

struct Cache {
  std::mutex mutex;
  std::vector<Entry> entries;  // the one used last first
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const nlohmann::json> JsonDocumentCache::Parse(std::string_view text, std::size_t maxDepth,
                                                               std::string& error) {
  Cache& cache = TheCache();
  // The entry for this text, moved to the front; nullptr when there is none. Under the lock.
  const auto kept = [&]() -> std::shared_ptr<const nlohmann::json> {
    const auto it = std::find_if(cache.entries.begin(), cache.entries.end(), [&](const Entry& e) {
      return e.maxDepth == maxDepth && std::string_view(e.text) == text;
    });
    if (it == cache.entries.end()) return nullptr;
    std::rotate(cache.entries.begin(), it, it + 1);
    return cache.entries.front().document;
  };
  {
    const std::lock_guard<std::mutex> lock(cache.mutex);
    if (auto found = kept()) return found;
  }
  // Parsed outside the lock: threads reading other documents do not wait. Threads meeting the
  // same new text at once each parse it; the first to finish is kept and given to all.
  auto document = std::make_shared<nlohmann::json>();
  if (!ParseJsonLimited(text, maxDepth, *document, error)) return nullptr;
  const std::lock_guard<std::mutex> lock(cache.mutex);
  if (auto found = kept()) return found;
  if (cache.entries.size() >= kMaxEntries) cache.entries.pop_back();
  cache.entries.insert(cache.entries.begin(), Entry{std::string(text), maxDepth, std::move(document)});
  return cache.entries.front().document;
}

void JsonDocumentCache::Clear() {
  Cache& cache = TheCache();
  std::vector<Entry> dropped;
  {
    const std::lock_guard<std::mutex> lock(cache.mutex);
    dropped.swap(cache.entries);
  }
}

}  // namespace engine
