/*
 * Turns resource names into files below an ordered list of roots. Lookup checks the name, tries
 * the roots in order and caches the outcome by extension and name; Find, Exists and most text
 * loads go through it, while the text override folder bypasses the cache. The first atlas index
 * that loads is kept along with its root's position, so loose files in earlier roots can win over
 * it. Const calls write the cache and the last error, so threads sharing an object need a lock.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/text_file.h"
#include "engine/resources/sprite_atlas.h"

namespace engine {

namespace {

// The name as it can be printed in a message: control characters spelled out.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // A tab becomes \x09. The unsigned conversion keeps bytes from 0x80 up, as in UTF-8 names,
    // from counting as negative, so they pass unchanged.
    if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// Drops one leading dot, so "png" and ".png" share a cache entry.
std::string_view StripDot(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return extension;
}

// The error_code overload makes a failed file query count as "no file" instead of throwing.
bool IsRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

Resources::Resources(std::filesystem::path root) {
  // Must come before the push: FindAtlas takes the current root count as this root's index, and
  // the move empties `root`.
  FindAtlas(root);
  _roots.push_back(std::move(root));
}

void Resources::AddRoot(std::filesystem::path root) {
  FindAtlas(root);
  _roots.push_back(std::move(root));
  // Earlier misses may now be found.
  _found.clear();
}

void Resources::FindAtlas(const std::filesystem::path& root) {
  if (_atlas) return;
  const std::filesystem::path index = root / "Atlas" / "Sprites.json";
  if (!IsRegularFile(index)) return;
  // A refused index is told and passed over: a later root's may still serve.
  std::string error;
  _atlas = SpriteAtlas::Load(index, error);
  _atlasRoot = _roots.size();
  // Only the first refusal is kept, and it stays even when a later root's atlas loads.
  if (!_atlas && _atlasError.empty()) _atlasError = std::move(error);
}

const SpriteAtlasEntry* Resources::AtlasSprite(std::string_view name) const {
  const SpriteAtlasEntry* entry = _atlas ? _atlas->Find(name) : nullptr;
  if (!entry) return nullptr;
  const std::string file = std::string(name) + ".png";
  // Only roots before the atlas's own can override it: with the atlas in root 1, root 0 is
  // checked; with it in root 0, none is.
  for (std::size_t i = 0; i < _atlasRoot && i < _roots.size(); ++i)
    if (IsRegularFile(_roots[i] / file)) return nullptr;
  return entry;
}

bool Resources::HasSprite(std::string_view name) const {
  if (_atlas && _atlas->Find(name)) return true;
  return Exists(name, "png");
}

void Resources::SetTextDir(std::filesystem::path dir, std::vector<std::string> names) {
  _textDir = std::move(dir);
  _textDirNames = std::move(names);
}

// Walks the name part by part between slashes. "a//b" and "a/" fail on an empty part and "a/../b"
// on "..", while "a..b" passes because only a whole part equal to ".." is refused.
bool Resources::IsSafeName(std::string_view name, std::string* why) {
  const auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return refuse("is empty");
  if (name.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
  if (name.find('\\') != std::string_view::npos) return refuse("contains a backslash");
  if (name.front() == '/') return refuse("is an absolute path");
  std::string_view rest = name;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty()) return refuse("has an empty part");
    if (part == "..") return refuse("leaves the resource root");
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  _lastError.clear();
  std::string why;
  if (!IsSafeName(name, &why)) {
    Fail("text resource " + Quoted(name) + " refused: the name " + why);
    return std::nullopt;
  }
  std::filesystem::path file;
  const bool fromTextDir =
      _textDir && (_textDirNames.empty() ||
                   std::find(_textDirNames.begin(), _textDirNames.end(), name) != _textDirNames.end());
  if (fromTextDir) {
    file = *_textDir / (std::string(name) + ".json");
    // A name assigned to the override folder but absent there fails; it does not fall back to the
    // roots.
    if (!IsRegularFile(file)) file.clear();
  } else {
    const Found& found = Lookup(name, "json");
    if (found) file = *found;
  }
  if (file.empty()) {
    const auto& where = fromTextDir ? *_textDir : Root();
    Fail("no text resource " + Quoted(name) + " in " + where.string());
    return std::nullopt;
  }
  std::string text;
  // ReadTextFile returns its error message, and an empty one means the text was read.
  if (std::string readError = ReadTextFile(file, text); !readError.empty()) {
    Fail(std::move(readError));
    return std::nullopt;
  }
  return text;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::string_view extension) const {
  return Lookup(name, extension);
}

bool Resources::Exists(std::string_view name, std::string_view extension) const {
  return Lookup(name, extension).has_value();
}

// The returned reference points into the cache, where later insertions leave it valid, but AddRoot
// clears the cache and ends it. Refusals return the shared kNone and are not cached.
const Resources::Found& Resources::Lookup(std::string_view name, std::string_view extension) const {
  static const Found kNone;
  _lastError.clear();
  extension = StripDot(extension);
  std::string why;
  if (!IsSafeName(name, &why)) {
    Fail("resource " + Quoted(name) + " refused: the name " + why);
    return kNone;
  }
  // The explicit length 3 is needed to include the NUL, which would otherwise end the literal.
  if (extension.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    Fail("resource " + Quoted(name) + " refused: the extension " + Quoted(extension) +
         " is not a plain suffix");
    return kNone;
  }

  // The maps compare with std::less<>, so a string_view can be searched for directly; strings are
  // built only on a first lookup.
  auto byExt = _found.find(extension);
  if (byExt == _found.end()) byExt = _found.emplace(std::string(extension), decltype(byExt->second){}).first;
  auto& names = byExt->second;
  auto it = names.find(name);
  if (it == names.end()) {
    Found where;
    std::string fileName(name);
    if (!extension.empty()) {
      fileName += '.';
      fileName += extension;
    }
    for (const auto& root : _roots) {
      auto candidate = root / fileName;
      if (IsRegularFile(candidate)) {
        where = std::move(candidate);
        break;
      }
    }
    // A miss is stored too, as an empty value, so asking again does not search the disk.
    it = names.emplace(std::string(name), std::move(where)).first;
  }
  // Runs for cached misses as well, because the last error was cleared on entry.
  if (!it->second) Fail("no resource " + Quoted(name) + " with extension " + Quoted(extension));
  return it->second;
}

}  // namespace engine
