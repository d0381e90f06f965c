#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `png`, a PNG file's bytes, to `file` (a path a script named) so that nothing else the
// player keeps can be lost: `file` must be new or an earlier PNG (a regular file that starts with
// the PNG signature); a link there, a folder or any other file is refused, and nothing is written
// through a link. The bytes go to a temporary beside `file`, made exclusively, which is then moved
// over it (or, for a new file, put there only if still nothing is). On failure nothing at `file`
// has changed and `error` names the file and the reason.
bool WritePictureFile(const std::filesystem::path& file, std::string_view png, std::string& error);

}  // namespace engine
