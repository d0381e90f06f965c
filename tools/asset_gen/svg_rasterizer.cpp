#include "tools/asset_gen/svg_rasterizer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace assetgen {

bool SvgRasterizer::Run(const std::filesystem::path& svg, const std::filesystem::path& png,
                        std::string& error, int side) const {
  std::vector<std::string> args = {_program, "--format", "png", "--output", png.string()};
  if (side > 0) {
    for (const char* flag : {"--width", "--height"}) {
      args.emplace_back(flag);
      args.push_back(std::to_string(side));
    }
  }
  args.push_back(svg.string());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, _program.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
    error = "cannot run " + _program + " (" + std::strerror(rc) + "): install librsvg2-bin";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost " + _program + " while it rasterized " + svg.string();
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = _program + " failed on " + svg.string() +
            (WIFEXITED(status) ? " (exit " + std::to_string(WEXITSTATUS(status)) + ")" : " (killed)");
    return false;
  }
  return true;
}

}  // namespace assetgen
