/*
 * Reads a file into memory under a size limit, checking its kind and reported size before opening
 * it and counting the bytes again while reading.
 */
#include "engine/core/text_file.h"

#include <fstream>
#include <system_error>

namespace engine {

std::string ReadTextFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes) {
  out.clear();
  const std::string name = file.generic_string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Tested before ec, since a missing file may set ec too and would then get the general message.
  if (status.type() == std::filesystem::file_type::not_found) return name + ": no such file";
  if (ec) return name + ": cannot be read (" + ec.message() + ")";
  if (status.type() == std::filesystem::file_type::directory) return name + ": is a folder, not a file";
  if (status.type() != std::filesystem::file_type::regular) return name + ": not a regular file";
  const auto size = std::filesystem::file_size(file, ec);
  constexpr std::size_t kMegabyte = std::size_t{1024} * 1024;
  // 16777216 gives "16 MB", while 1000 gives "1000 bytes".
  const std::string limit = maxBytes % kMegabyte == 0 ? std::to_string(maxBytes / kMegabyte) + " MB"
                                                      : std::to_string(maxBytes) + " bytes";
  if (!ec && size > maxBytes) return name + ": larger than " + limit;

  std::ifstream in(file, std::ios::binary);
  if (!in) return name + ": cannot be read";
  // Read in pieces up to the limit: the file may grow while it is read.
  char buffer[64 * 1024];
  // The last read usually comes up short and fails the stream, yet its bytes are still appended
  // before the loop ends.
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (out.size() + got > maxBytes) {
      out.clear();
      return name + ": larger than " + limit;
    }
    out.append(buffer, got);
  }
  // Reaching the end also stops the loop, so bad() is what tells a read error from a normal
  // finish.
  if (in.bad()) {
    out.clear();
    return name + ": cannot be read";
  }
  return {};
}

}  // namespace engine
