#include "engine/storage/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/safe_text.h"
#include "engine/storage/atomic_file.h"

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define MS_HAVE_POSIX_FILES 1
#endif

namespace engine {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPngSignatureSize = 8;

std::string Name(const std::filesystem::path& file) {
  return QuoteText(file.string(), 200);
}

// Whether `file`, known to be a regular file, starts with the PNG signature; read without
// following a link that may have replaced it since.
bool StartsAsPng(const std::filesystem::path& file) {
#ifdef MS_HAVE_POSIX_FILES
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char head[kPngSignatureSize] = {};
  std::size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
#else
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return false;
  char head[kPngSignatureSize] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
#endif
  return got == kPngSignatureSize && std::memcmp(head, kPngSignature, kPngSignatureSize) == 0;
}

enum class Target { New, EarlierPng, Refused };

// What is at `file` now, looked at without following a link; `error` says why it is refused.
Target Inspect(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
  switch (st.type()) {
    case std::filesystem::file_type::not_found:
      return Target::New;
    case std::filesystem::file_type::symlink:
      error = Name(file) + " is a link; a picture is never written through one";
      return Target::Refused;
    case std::filesystem::file_type::directory:
      error = Name(file) + " is a folder";
      return Target::Refused;
    case std::filesystem::file_type::regular:
      if (StartsAsPng(file)) return Target::EarlierPng;
      error = Name(file) +
              " exists and is not a PNG; a picture is written only as a new file or over an earlier PNG";
      return Target::Refused;
    default:
      break;
  }
  error = ec ? Name(file) + " cannot be looked at (" + ec.message() + ")"
             : Name(file) + " exists and is not a regular file";
  return Target::Refused;
}

// Puts the written temporary at `file`. A rename replaces the name itself, so even a link put
// there meanwhile is replaced, never followed; a new file goes there only while nothing else does.
bool Place(const std::filesystem::path& tmp, const std::filesystem::path& file, Target target,
           std::string& error) {
  if (target == Target::EarlierPng) {
    // Looked at again just before: what was a PNG may have been changed meanwhile.
    if (Inspect(file, error) == Target::Refused) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) error = "cannot replace " + Name(file) + " (" + ec.message() + ")";
    return !ec;
  }
#ifdef MS_HAVE_POSIX_FILES
  // A hard link fails when anything (a link included) has appeared at the name.
  if (::link(tmp.c_str(), file.c_str()) == 0) {
    ::unlink(tmp.c_str());
    return true;
  }
  if (errno == EEXIST) {
    error = Name(file) + " appeared while the picture was written; it is left as it is";
    return false;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS) {
    error = "cannot write " + Name(file) + " (" + std::strerror(errno) + ")";
    return false;
  }
  // A file system without hard links: the name is looked at once more, then renamed to.
#endif
  if (Inspect(file, error) != Target::New) {
    if (error.empty()) error = Name(file) + " appeared while the picture was written; it is left as it is";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) error = "cannot write " + Name(file) + " (" + ec.message() + ")";
  return !ec;
}

}  // namespace

bool WritePictureFile(const std::filesystem::path& file, std::string_view png, std::string& error) {
  const Target target = Inspect(file, error);
  if (target == Target::Refused) return false;
  std::filesystem::path tmp;
  bool created = false;
  if (const int failed = WriteTemporary(file, png, 0666, tmp, created); failed != 0) {
    error = "cannot write " + Name(file) + (created ? " (" : " (a temporary beside it: ") +
            std::strerror(failed) + ")";
    return false;
  }
  const bool ok = Place(tmp, file, target, error);
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
  }
  return ok;
}

}  // namespace engine
