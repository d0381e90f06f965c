#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The largest scene, script or table the game reads.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{16} * 1024 * 1024;

// Reads a whole regular file of at most `maxBytes`. A folder, a device (/dev/zero), a pipe or a
// larger file is refused without reading it to the end. Returns an empty string on success,
// otherwise why, naming the file: "/dev/zero: not a regular file".
[[nodiscard]] std::string ReadTextFile(const std::filesystem::path& file, std::string& out,
                                       std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
