#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas;
struct SpriteAtlasEntry;

// Text resources, sprites and sounds found by name below the resource root ("PieceData" is
// root/PieceData.json, "Piece/Level1/P001" with "png" is root/Piece/Level1/P001.png). A name
// that could leave the root ("..", an absolute path, a backslash, NUL, an empty name or part)
// is refused. Lookups of files are remembered, so files added under a root later are not seen.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // A further root searched after the first one, for generated files (sprites and sounds the
  // build makes). Roots are searched in the order they were added. The first root holding an atlas
  // index (Atlas/Sprites.json) that loads gives its sprites.
  void AddRoot(std::filesystem::path root);
  // Text resources come from this folder instead of the roots (the driver's data override);
  // when `names` is not empty, only those names do and every other text comes from the roots.
  void SetTextDir(std::filesystem::path dir, std::vector<std::string> names = {});

  [[nodiscard]] const std::filesystem::path& Root() const { return _roots.front(); }

  // The contents of name.json; nothing when the name is refused or there is no such file.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view name) const;
  // The file name.extension in the first root that has it ("png" and ".png" alike).
  [[nodiscard]] std::optional<std::filesystem::path> Find(std::string_view name,
                                                          std::string_view extension) const;
  // Whether Find would find the file; does not allocate for a file found before.
  [[nodiscard]] bool Exists(std::string_view name, std::string_view extension) const;

  // Whether the sprite `name` can be drawn: it is in the atlas, or a PNG file of that name is in a
  // root. Does not allocate for an atlas sprite or a file found before.
  [[nodiscard]] bool HasSprite(std::string_view name) const;
  // The atlas, or nullptr when no root has one (or its index was refused: see AtlasError).
  [[nodiscard]] const SpriteAtlas* Atlas() const { return _atlas.get(); }
  // Where the sprite `name` lies in the atlas; nullptr when the atlas lacks it or a root searched
  // before the atlas's holds a PNG of that name, which is then drawn instead (a file put in front
  // of the generated ones). The entry lives as long as the resources.
  [[nodiscard]] const SpriteAtlasEntry* AtlasSprite(std::string_view name) const;
  // Why the first atlas index refused was refused, naming the file, the element and the member;
  // empty when none was.
  [[nodiscard]] const std::string& AtlasError() const { return _atlasError; }

  // Why the last call failed; empty after a call that succeeded.
  [[nodiscard]] const std::string& LastError() const { return _lastError; }

  // Whether `name` stays inside a root; otherwise `why` (when given) says what is wrong.
  [[nodiscard]] static bool IsSafeName(std::string_view name, std::string* why = nullptr);

 private:
  using Found = std::optional<std::filesystem::path>;
  const Found& Lookup(std::string_view name, std::string_view extension) const;
  void Fail(std::string message) const { _lastError = std::move(message); }
  void FindAtlas(const std::filesystem::path& root);

  std::vector<std::filesystem::path> _roots;
  std::shared_ptr<const SpriteAtlas> _atlas;
  std::size_t _atlasRoot = 0;  // the index in _roots of the root the atlas came from
  std::string _atlasError;
  std::optional<std::filesystem::path> _textDir;
  std::vector<std::string> _textDirNames;
  // extension -> name -> where the file is (or nothing).
  mutable std::map<std::string, std::map<std::string, Found, std::less<>>, std::less<>> _found;
  mutable std::string _lastError;
};

}  // namespace engine
