#include "engine/storage/key_value_store.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/json_parse.h"
#include "engine/core/safe_text.h"
#include "engine/core/text_file.h"
#include "engine/storage/atomic_file.h"

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define MS_HAVE_POSIX_FILES 1
#endif
#if defined(MS_HAVE_POSIX_FILES) && !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#define MS_HAVE_FOLDER_LOCK 1
#endif

namespace engine {

namespace {

using Values = std::map<std::string, int, std::less<>>;

// An exclusive lock on the folder of a file for the life of the object, so that two games writing
// the file read and replace it one after the other. Best effort: without it the write goes ahead.
// The folder, not the file, because every write renames a new file over the old one.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& file) {
#ifdef MS_HAVE_FOLDER_LOCK
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd >= 0) {
      while (::flock(_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
#else
    (void)file;
#endif
  }
  ~FolderLock() {
#ifdef MS_HAVE_FOLDER_LOCK
    if (_fd >= 0) ::close(_fd);
#endif
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  [[maybe_unused]] int _fd = -1;  // unused where folders cannot be locked
};

std::string ContainerKind(const nlohmann::json& v) {
  return v.is_array() ? "an array" : "an object";
}

// Parses the store's file; on failure `why` says what is wrong. Every failure of the text is one
// (a number beyond double range included), so that a broken file is always set aside.
bool Parse(const std::string& text, Values& out, std::string& why) {
  nlohmann::json j;
  // The store is one flat object; a little nesting is allowed only to name the fault.
  if (!ParseJsonLimited(text, 8, j, why)) return false;
  if (!j.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    const bool fits = v.is_number_integer() &&
                      (v.is_number_unsigned() ? v.get<unsigned long long>() <= std::numeric_limits<int>::max()
                                              : v.get<long long>() >= std::numeric_limits<int>::min() &&
                                                    v.get<long long>() <= std::numeric_limits<int>::max());
    if (!fits) {
      why = QuoteText(it.key()) + ": " + (v.is_primitive() ? SafeText(v.dump(), 60) : ContainerKind(v)) +
            " is not a 32-bit integer";
      return false;
    }
    out[it.key()] = static_cast<int>(v.get<long long>());
  }
  return true;
}

}  // namespace

StoreStatus KeyValueStore::Open(std::filesystem::path file) {
  _values.clear();
  _lastError.clear();
  _file = std::move(file);

  std::error_code ec;
  const auto status = std::filesystem::status(_file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() != std::filesystem::file_type::regular) {
    const std::string message = _file.string() + " is not a regular file; the store is kept in memory";
    _file.clear();
    return {false, message};
  }

  std::string text;
  std::string why = ReadTextFile(_file, text);
  if (!why.empty() && std::filesystem::file_size(_file, ec) <= kMaxTextFileBytes) {
    const std::string message = "cannot read " + _file.string() + "; the store is kept in memory";
    _file.clear();
    return {false, message};
  }
  // A file too large to be ours is as corrupt as a broken one.
  if (why.empty() && Parse(text, _values, why)) return {};
  _values.clear();

  std::string asideError;
  const std::optional<std::filesystem::path> aside = SetFileAside(_file, asideError);
  if (!aside) {
    const std::string message =
        _file.string() + " is corrupt (" + why + ") and " + asideError + "; the store is kept in memory";
    _file.clear();
    return {false, message};
  }
  return {false,
          _file.string() + " is corrupt (" + why + "); kept as " + aside->string() + ", starting empty"};
}

void KeyValueStore::Refresh() {
  if (_file.empty()) return;
  std::string text;
  if (!ReadTextFile(_file, text).empty()) return;
  Values fresh;
  std::string why;
  if (Parse(text, fresh, why)) _values = std::move(fresh);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Write(key, Change::kSet, value);
}

void KeyValueStore::RaiseInt(std::string_view key, int value) {
  Write(key, Change::kRaise, value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return _values.find(key) != _values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  Write(key, Change::kDelete, 0);
}

void KeyValueStore::Write(std::string_view key, Change change, int value) {
  const auto apply = [key, change, value](Values& values) {
    const auto it = values.find(key);
    if (change == Change::kDelete) {
      if (it != values.end()) values.erase(it);
    } else if (it == values.end()) {
      values.emplace(std::string(key), value);
    } else if (change == Change::kSet || it->second < value) {
      it->second = value;
    }
  };
  _lastError.clear();
  if (_file.empty()) {
    apply(_values);
    return;
  }
  const std::string failed =
      std::string(key) +
      (change == Change::kDelete ? " could not be removed from " : " could not be saved to ") +
      _file.string() + ": ";

  std::optional<FolderLock> lock;
  lock.emplace(_file);
  // What the file holds now: another game may have stored its own keys since this one read it.
  // A file gone meanwhile leaves this store's values as they are.
  Values merged = _values;
  std::string note;
  std::error_code ec;
  if (std::filesystem::status(_file, ec).type() == std::filesystem::file_type::regular) {
    std::string text;
    std::string why = ReadTextFile(_file, text);
    if (!why.empty() && std::filesystem::file_size(_file, ec) <= kMaxTextFileBytes) {
      // What it holds cannot be kept if it cannot be read; it is not replaced blindly either.
      _lastError = failed + why;
      apply(_values);
      return;
    }
    Values fresh;
    if (why.empty() && Parse(text, fresh, why)) {
      merged = std::move(fresh);
    } else {
      // Damaged since it was opened: kept aside like a damaged file at the start.
      std::string asideError;
      const std::optional<std::filesystem::path> aside = SetFileAside(_file, asideError);
      if (!aside) {
        _lastError = failed + "it is corrupt (" + why + ") and " + asideError;
        apply(_values);
        return;
      }
      note = _file.string() + " had become corrupt (" + why + "); kept as " + aside->string() +
             ", written again from this game's values";
    }
  }
  if (change == Change::kDelete && merged.find(key) == merged.end() && note.empty()) {
    _values = std::move(merged);
    return;  // nothing to remove, here or in the file
  }
  apply(merged);
  _values = std::move(merged);

  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : _values) j[k] = v;
  // Keys come from our code and from files already checked as UTF-8; replace, never throw.
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::string error;
  const bool written = WriteFileAtomically(_file, text, error);
  // The listener copies the file elsewhere; another game need not wait for that.
  lock.reset();
  if (!written) {
    _lastError = failed + error;
    return;
  }
  _lastError = std::move(note);
  if (_onWrite) _onWrite();
}

std::filesystem::path KeyValueStore::DefaultPath() {
  std::filesystem::path tail = std::filesystem::path("merge-suits") / "prefs.json";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore relative values.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / tail;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / tail;
  return tail;
}

}  // namespace engine
