#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs a build tool (args[0], looked up in PATH unless it is a path) and waits for it.
class ChildProcess {
 public:
  // False when it cannot be started or does not exit with 0: `error` then names the program and
  // `what` (the file it worked on), or says to install `package` when it cannot be started.
  [[nodiscard]] static bool Run(std::vector<std::string> args, const std::string& what,
                                const std::string& package, std::string& error);
};

}  // namespace assetgen
