/*
 * Replaces a file by writing the new contents to a temporary in the same folder and renaming that
 * over the target, with helpers to read, empty or set aside such a file. WriteFileAtomically
 * drives the write: it makes the parent folders, clears the leftovers of dead writers, has
 * WriteTemporary fill and sync the new file, then renames it. On POSIX systems the temporary's
 * name carries the writer's pid, which RemoveStaleTemporaries parses back, so the format in
 * CreateTemporary and the parser must change together. The one state kept between calls is the
 * counter that numbers the temporaries.
 */
#include "engine/storage/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#define MS_HAVE_POSIX_FILES 1
#endif

namespace engine {

namespace {

// A status that cannot be read counts as not taken, so the naming loop in SetFileAside ends and
// its rename reports the error.
bool Taken(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status, so that a dangling link also counts as taken.
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// A new file beside `file`, "<file>.tmp.<pid>.<n>", made exclusively: never an existing file and
// never through a link placed there, so the contents only ever reach a file of our own.
std::FILE* CreateTemporary(const std::filesystem::path& file, unsigned mode, std::filesystem::path& tmp) {
  // Runs on several threads may each write beside the same file.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Start again from the plain name, or the suffixes of earlier attempts would pile up.
    tmp = file;
#ifdef MS_HAVE_POSIX_FILES
    // For "save.json" written by pid 4321, the first name is "save.json.tmp.4321.1".
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    const int fd =
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0) {
      if (std::FILE* f = ::fdopen(fd, "wb")) return f;
      ::close(fd);
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return nullptr;
    }
    // Only a taken name is worth another try; a missing folder or a refused permission would fail
    // for the next name too. WriteTemporary reads the errno left here.
    if (errno != EEXIST) return nullptr;
#else
    static_cast<void>(mode);
    tmp += ".tmp." + std::to_string(++counter);
    if (Taken(tmp)) continue;
    // "x": C11's exclusive mode, the closest the platform offers.
    if (std::FILE* f = std::fopen(tmp.string().c_str(), "wbx")) return f;
    return nullptr;
#endif
  }
  errno = EEXIST;
  return nullptr;
}

#ifdef MS_HAVE_POSIX_FILES
// The pid of "<n>.<m>" made of digits only, or 0 for any other form.
long TemporaryPid(std::string_view tail) {
  const std::size_t dot = tail.find('.');
  // At most nine digits before the dot, so the pid stays below 1,000,000,000 and fits even a
  // 32-bit long. "4321.7" gives 4321, while ".7", "4321." and "1.2.3" give 0.
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == tail.size() || dot > 9) return 0;
  long pid = 0;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i];
    if (i == dot) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dot) pid = pid * 10 + (c - '0');
  }
  return pid;
}
#endif

}  // namespace

void RemoveStaleTemporaries(const std::filesystem::path& file) {
#ifdef MS_HAVE_POSIX_FILES
  const std::string prefix = file.filename().string() + ".tmp.";
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = TemporaryPid(std::string_view(name).substr(prefix.size()));
    // Zero must not reach kill(), where it means the whole process group. Signal 0 sends nothing
    // and only asks whether the process exists, so a leftover whose pid now belongs to another
    // live process is kept.
    if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
    // EPERM: a live process of another user. Only "no such process" makes a temporary stale.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
#else
  (void)file;
#endif
}

bool EmptyFile(const std::filesystem::path& file, std::string& error) {
#ifdef MS_HAVE_POSIX_FILES
  // O_TRUNC does the emptying as part of the open. Without O_CREAT, a missing file is an error and
  // is not created.
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot empty " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
#else
  std::error_code ec;
  std::filesystem::resize_file(file, 0, ec);
  if (ec) error = "cannot empty " + file.string() + ": " + ec.message();
  return !ec;
#endif
}

std::string WhyFolderIsNotWritable(const std::filesystem::path& folder) {
#ifdef MS_HAVE_POSIX_FILES
  const std::filesystem::path f = folder.empty() ? std::filesystem::path(".") : folder;
  // access() answers for what the kernel allows this process: a read-only file system or an
  // immutable folder is refused even to root.
  if (::access(f.c_str(), W_OK | X_OK) == 0 || errno == ENOENT) return {};
  return f.string() + ": " + std::strerror(errno);
#else
  (void)folder;
  return {};
#endif
}

int WriteTemporary(const std::filesystem::path& file, std::string_view bytes, unsigned mode,
                   std::filesystem::path& tmp, bool& created) {
  created = false;
  std::FILE* f = CreateTemporary(file, mode, tmp);
  if (!f) return errno != 0 ? errno : EIO;
  created = true;
  // The first failing step names the error; the file is closed either way.
  int failed = 0;
  // The argument is evaluated before the call, so each step runs even after a failure and fclose
  // still releases the file. EIO stands in when errno was not set, because a result of 0 means
  // success.
  const auto step = [&failed](bool done) {
    if (!done && failed == 0) failed = errno != 0 ? errno : EIO;
  };
  errno = 0;
  step(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  step(std::fflush(f) == 0);
#ifdef MS_HAVE_POSIX_FILES
  // Must come after fflush, since fsync covers only what has left the stdio buffer, and before the
  // caller's rename, or a crash could leave the new name on incomplete contents.
  step(::fsync(::fileno(f)) == 0);
#endif
  step(std::fclose(f) == 0);
  if (failed != 0) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
  }
  return failed;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) {
    // The return value is false for a folder that already exists too, so only `ec` tells a
    // failure.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  RemoveStaleTemporaries(file);
  std::filesystem::path tmp;
  bool created = false;
  // The rename puts this new file in place of the old one, so the target ends up with owner-only
  // permissions whatever it had before.
  if (const int failed = WriteTemporary(file, text, 0600, tmp, created); failed != 0) {
    error = created ? "cannot write " + tmp.string() + ": " + std::strerror(failed)
                    : "cannot write a temporary file beside " + file.string() + ": " + std::strerror(failed);
    return false;
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return false;
  }
  return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string& error) {
  error.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (status.type() != std::filesystem::file_type::regular) {
    error = file.string() + " is not a regular file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  // The limit is inclusive: a file of exactly `maxBytes` is read.
  if (ec || size > maxBytes) {
    error =
        file.string() + (ec ? ": " + ec.message() : " is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets failbit on `text`, but str() still gives an empty
  // string, so the caller gets a value and not nullopt.
  text << in.rdbuf();
  return text.str();
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path aside = file;
  aside += ".corrupt";
  // With ".corrupt" and ".corrupt.1" taken, the loop stops at ".corrupt.2".
  for (int n = 1; Taken(aside); ++n) {
    aside = file;
    aside += ".corrupt." + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    // Only a phrase, without the file's name: KeyValueStore joins it into a sentence that already
    // names the file.
    error = "could not be set aside (" + ec.message() + ")";
    return std::nullopt;
  }
  return aside;
}

}  // namespace engine
