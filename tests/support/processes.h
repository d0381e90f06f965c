#pragma once

// Processes that stand for other games: one still running, one that has ended. Header-only.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// A child process that stays alive until the object goes: its pid is that of a second game still
// writing. Pid() is -1 when it could not be started.
class LiveProcess {
 public:
  LiveProcess() {
    if (::pipe(_fds) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::close(_fds[1]);
      char byte;
      (void)!::read(_fds[0], &byte, 1);  // returns when the parent closes its end
      ::_exit(0);
    }
    ::close(_fds[0]);
  }
  ~LiveProcess() {
    ::close(_fds[1]);
    if (_pid > 0) ::waitpid(_pid, nullptr, 0);
  }
  LiveProcess(const LiveProcess&) = delete;
  LiveProcess& operator=(const LiveProcess&) = delete;

  [[nodiscard]] pid_t Pid() const { return _pid; }

 private:
  int _fds[2] = {-1, -1};
  pid_t _pid = -1;
};

// The pid of a child process that has ended and been reaped: a game killed mid-write.
inline pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace testsupport
