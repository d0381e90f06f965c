#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `text` so that a reader sees the old file or the new one, never a part:
// a temporary of a unique name is created beside it (exclusively, never through a link), written,
// flushed to the disk and renamed over the file. On failure the old file is left as it was, the
// temporary is removed and `error` names the file and the reason. Temporaries of `file` left by
// writers that were killed are removed first (RemoveStaleTemporaries).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

// Writes `bytes` to a new temporary beside `file`, "<file>.tmp.<pid>.<n>", created exclusively
// (never an existing file, never through a link) with permissions `mode` less the umask, and
// flushes it to the disk. Returns 0 with `tmp` naming the temporary, which the caller puts in place
// or removes; otherwise the errno of the first step that failed, with nothing left behind and
// `created` telling whether the temporary had been made.
int WriteTemporary(const std::filesystem::path& file, std::string_view bytes, unsigned mode,
                   std::filesystem::path& tmp, bool& created);

// Removes the temporaries "<file>.tmp.<pid>.<n>" beside `file` whose writing process is no longer
// running. Those of this process and of any live process (a second game writing the same file)
// are kept, and so is every name of another form.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Empties `file` in place (never through a link), for when it can be neither replaced nor removed
// because its folder cannot be written. False with `error` set when that fails too.
bool EmptyFile(const std::filesystem::path& file, std::string& error);

// Why no file can be created or removed in `folder` (read-only, not ours), or empty when it can or
// when it does not exist yet (the first write creates it).
[[nodiscard]] std::string WhyFolderIsNotWritable(const std::filesystem::path& folder);

// The whole of a regular file of at most `maxBytes`; nullopt with `error` set otherwise (a missing
// file gives nullopt with an empty error).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string& error);

// Renames `file` to "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ... never replacing an earlier
// one). Returns the new name, or nullopt with `error` set when it could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
