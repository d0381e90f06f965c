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
// temporary is removed and `error` names the file and the reason.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

// The whole of a regular file of at most `maxBytes`; nullopt with `error` set otherwise (a missing
// file gives nullopt with an empty error).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string& error);

// Renames `file` to "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ... never replacing an earlier
// one). Returns the new name, or nullopt with `error` set when it could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
