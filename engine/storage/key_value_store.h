#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct StoreStatus {
  bool ok = true;
  std::string message;
};

// The persistent integer key-value store (the best result lives here). Default-constructed it
// is kept in memory and never written; after Open every change is written to the file at once,
// atomically: a reader sees the old file or the new one, never a part of one.
//
// Two games may share the file. Every write reads the file again under a lock on its folder and
// changes only the key written: the other keys keep what the file holds now (what the other game
// stored), and this store takes those values over.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reads a JSON object of integers. A missing file is an empty store. A corrupt one is
  // renamed aside to "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ... never replacing an
  // earlier one), the store starts empty and the message says so. When it cannot be set aside
  // the store stays in memory, so the corrupt file is never overwritten.
  [[nodiscard]] StoreStatus Open(std::filesystem::path file);

  // Takes over what the file holds now (a second game may have written it since). Keeps the values
  // in memory when the file is gone, cannot be read or is damaged: the next write deals with that.
  void Refresh();

  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  // Sets the value and writes the file; a failed write keeps the old file, keeps the new value
  // in memory, and is reported through LastError.
  void SetInt(std::string_view key, int value);
  // Like SetInt, but never lowers what the file holds now: stores the larger of `value` and the
  // file's (a best result another game stored meanwhile stays).
  void RaiseInt(std::string_view key, int value);
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // What the player must hear of from the last write, one sentence naming the key, the file and
  // the reason: why it failed, or that the file had been damaged meanwhile and was set aside.
  // Empty after a clean write.
  [[nodiscard]] const std::string& LastError() const { return _lastError; }
  // Called after every write that reached the file (the browser copies it to its own storage).
  void SetWriteListener(std::function<void()> listener) { _onWrite = std::move(listener); }

  // Tells the write listener that a file beside the store changed (a saved run), so a platform that
  // mirrors the folder (the browser's storage) copies it too.
  void NotifyWritten() const {
    if (_onWrite) _onWrite();
  }

  // The file written to; empty while the store is in memory.
  [[nodiscard]] const std::filesystem::path& File() const { return _file; }

  // $XDG_DATA_HOME/merge-suits/prefs.json, else $HOME/.local/share/merge-suits/prefs.json.
  // The folder is created by the first write.
  [[nodiscard]] static std::filesystem::path DefaultPath();

 private:
  enum class Change { kSet, kRaise, kDelete };
  void Write(std::string_view key, Change change, int value);

  std::map<std::string, int, std::less<>> _values;
  std::filesystem::path _file;
  std::string _lastError;
  std::function<void()> _onWrite;
};

}  // namespace engine
