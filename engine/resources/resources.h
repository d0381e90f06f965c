#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text resources, sprites and sounds found by name below the resource root ("PieceData" is
// root/PieceData.json, "Piece/Level1/P001" with "png" is root/Piece/Level1/P001.png). A name
// that could leave the root ("..", an absolute path, a backslash, NUL, an empty name or part)
// is refused. Lookups of files are remembered, so files added under a root later are not seen.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // A further root searched after the first one, for generated files (sprites and sounds the
  // build makes). Roots are searched in the order they were added.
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

  // Why the last call failed; empty after a call that succeeded.
  [[nodiscard]] const std::string& LastError() const { return _lastError; }

  // Whether `name` stays inside a root; otherwise `why` (when given) says what is wrong.
  [[nodiscard]] static bool IsSafeName(std::string_view name, std::string* why = nullptr);

 private:
  using Found = std::optional<std::filesystem::path>;
  const Found& Lookup(std::string_view name, std::string_view extension) const;
  void Fail(std::string message) const { _lastError = std::move(message); }

  std::vector<std::filesystem::path> _roots;
  std::optional<std::filesystem::path> _textDir;
  std::vector<std::string> _textDirNames;
  // extension -> name -> where the file is (or nothing).
  mutable std::map<std::string, std::map<std::string, Found, std::less<>>, std::less<>> _found;
  mutable std::string _lastError;
};

}  // namespace engine
