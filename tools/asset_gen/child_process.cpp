/*
 * Starts a program with this process's environment, blocks until it ends, and turns each kind of
 * failure into a message.
 */
#include "tools/asset_gen/child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace assetgen {

bool ChildProcess::Run(std::vector<std::string> args, const std::string& what, const std::string& package,
                       std::string& error) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv points into the strings of args, which must stay unchanged until the spawn and hold at
  // least the program.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string& program = args.front();
  pid_t pid = 0;
  // posix_spawnp returns its error code instead of setting errno.
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
    error = "cannot run " + program + " (" + std::strerror(rc) + "): install " + package;
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    if (errno != EINTR) {
      error = "lost " + program + " while it worked on " + what;
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = program + " failed on " + what +
            (WIFEXITED(status) ? " (exit " + std::to_string(WEXITSTATUS(status)) + ")" : " (killed)");
    return false;
  }
  return true;
}

}  // namespace assetgen
