#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sprite's place in the atlas.
struct SpriteAtlasEntry {
  int page = 0;                    // index in SpriteAtlas::Pages()
  int x = 0, y = 0, w = 0, h = 0;  // page pixels
  float width = 0.0f;              // sprite pixels
  float height = 0.0f;
};

// Where each sprite lies on the atlas pages the build makes (Atlas/Sprites.json beside
// Atlas/Page0.png ...). A sprite keeps its own size in sprite pixels (what the world and the
// nine-slice measure in) apart from its rectangle on the page, which may be denser.
class SpriteAtlas {
 public:
  using Entry = SpriteAtlasEntry;

  // The index in `file`, or nullptr with `error` naming the file, the element and the member.
  // A file read before with the same text gives the same atlas: bot runs share one. The atlas is
  // immutable and may be read from any thread.
  [[nodiscard]] static std::shared_ptr<const SpriteAtlas> Load(const std::filesystem::path& file,
                                                               std::string& error);
  // The same from text; `where` names it in errors.
  [[nodiscard]] static std::shared_ptr<const SpriteAtlas> Parse(std::string_view text,
                                                                const std::string& where, std::string& error);

  // nullptr when the atlas has no such sprite; valid for the life of the atlas. Never allocates.
  [[nodiscard]] const Entry* Find(std::string_view name) const;
  // The pages' resource names ("Atlas/Page0"), PNG files below the same root.
  [[nodiscard]] const std::vector<std::string>& Pages() const { return _pages; }
  [[nodiscard]] std::size_t Size() const { return _entries.size(); }

 private:
  std::vector<std::string> _pages;
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
