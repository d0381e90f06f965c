/*
 * Turns the JSON index of an atlas into an immutable lookup from sprite name to page rectangle.
 * Load reads the text and passes it to Parse unless it equals the text of the last success. Parse
 * reads the pages before the sprites, since the page count bounds each sprite's page number, and
 * gives up at the first bad element, so the caller gets a whole atlas or nullptr with the error
 * set. The state Load keeps between calls is guarded by a mutex.
 */
#include "engine/resources/sprite_atlas.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/safe_text.h"
#include "engine/core/text_file.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// An index names a few hundred sprites; a megabyte is far more than any needs.
constexpr std::size_t kMaxIndexBytes = std::size_t{1} << 20;
constexpr int kMaxPageSide = 8192;

// Leaves `out` alone on failure. The type test refuses 3.0 as well as text, and the range is
// tested before the value is narrowed to int.
bool IntIn(const nlohmann::json& j, const char* member, int lo, int hi, int& out) {
  const auto it = j.find(member);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (std::string why = ReadTextFile(file, text, kMaxIndexBytes); !why.empty()) {
    error = std::move(why);
    return nullptr;
  }
  static std::mutex mutex;
  static std::string lastText;
  static std::shared_ptr<const SpriteAtlas> last;
  // Held through Parse as well, so a second thread that loads the same text waits and then gets
  // the first one's atlas.
  std::lock_guard lock(mutex);
  // Only the latest text is kept: loading A, then B, then A again parses A twice.
  if (last && text == lastText) return last;
  auto atlas = Parse(text, file.string(), error);
  // A failed parse leaves the kept atlas and its text as they were.
  if (atlas) {
    lastText = std::move(text);
    last = atlas;
  }
  return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const std::string& where,
                                                      std::string& error) {
  nlohmann::json j;
  if (std::string why; !ParseJsonLimited(text, 8, j, why)) {
    error = where + ": " + why;
    return nullptr;
  }
  if (!j.is_object() || !j.contains("pages") || !j["pages"].is_array() || !j.contains("sprites") ||
      !j["sprites"].is_object()) {
    error = where + ": needs \"pages\" (an array) and \"sprites\" (an object)";
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  const nlohmann::json& pages = j["pages"];
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string why;
    if (!pages[i].is_string() || !Resources::IsSafeName(pages[i].get<std::string>(), &why)) {
      error = where + ": pages[" + std::to_string(i) + "]: not a resource name" +
              (why.empty() ? "" : " (" + why + ")");
      return nullptr;
    }
    atlas->_pages.push_back(pages[i].get<std::string>());
  }
  for (const auto& [name, e] : j["sprites"].items()) {
    const std::string at = where + ": sprites." + QuoteText(name);
    if (!e.is_object()) {
      error = at + ": not an object";
      return nullptr;
    }
    Entry entry;
    // With two pages this is 1, so `page` may be 0 or 1. With none it is -1, and any sprite is
    // refused.
    const int lastPage = static_cast<int>(atlas->_pages.size()) - 1;
    const struct {
      const char* member;
      int lo, hi;
      int* out;
    } ints[] = {{"page", 0, lastPage, &entry.page},
                {"x", 0, kMaxPageSide, &entry.x},
                {"y", 0, kMaxPageSide, &entry.y},
                {"w", 1, kMaxPageSide, &entry.w},
                {"h", 1, kMaxPageSide, &entry.h}};
    for (const auto& m : ints) {
      if (!IntIn(e, m.member, m.lo, m.hi, *m.out)) {
        error = at + "." + m.member + ": not an integer from " + std::to_string(m.lo) + " to " +
                std::to_string(m.hi);
        return nullptr;
      }
    }
    // Unlike the page rectangle, these sizes may be fractions.
    for (const auto& [member, out] : {std::pair{"width", &entry.width}, std::pair{"height", &entry.height}}) {
      const auto it = e.find(member);
      if (it == e.end() || !it->is_number() || !(it->get<double>() > 0.0) ||
          it->get<double>() > kMaxPageSide) {
        error = at + "." + member + ": not a size above 0 and up to " + std::to_string(kMaxPageSide);
        return nullptr;
      }
      *out = it->get<float>();
    }
    atlas->_entries.emplace(name, entry);
  }
  return atlas;
}

// The map's transparent std::less<> lets the string_view be compared directly, without building a
// std::string.
const SpriteAtlas::Entry* SpriteAtlas::Find(std::string_view name) const {
  const auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace engine
