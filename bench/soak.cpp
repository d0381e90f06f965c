// Soak: plays many whole runs in one headless game (play, the stage, the ten arrivals, the video
// offer declined, defeat, back to the lobby) with nothing taking the debug log, and prints the
// resident memory as it goes. Memory must stay flat: every run reuses the pools, and the log keeps
// only its last lines.
//   soak [RUNS]     (default 100000)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/game_app.h"
#include "engine/scene/scene.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::stol(argv[1]) : 100000;
  app::Options options;
  options.headless = true;
  options.resources = MS_SOURCE_DIR "/Resources";
  options.dataDir = MS_SOURCE_DIR "/tests/fixtures/data/rush";
  options.prefs = "/tmp/merge-suits-soak-" + std::to_string(::getpid()) + ".kv";
  app::GameApp game(options);
  if (!game.Init(std::cerr)) return 1;

  // One run to defeat and back to the lobby; no dump, so nothing drains the log.
  const app::Script run =
      app::ParseScript("play\nskip\nseconds 6\nad decline\nframes 1\nseconds 3.5\n", "soak-run");
  std::ostringstream out;
  app::ScriptRunner runner(game, out, std::cerr);
  const auto start = std::chrono::steady_clock::now();
  long firstKb = 0;
  for (long i = 1; i <= runs; ++i) {
    if (runner.Run(run, "soak-run") != 0) return 1;
    if (i == 100) firstKb = ResidentKb();
    if (i == 1 || i == 100 || i % (runs / 10 > 0 ? runs / 10 : 1) == 0 || i == runs) {
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("run %ld: %ld kB resident, %zu log lines waiting, frame %lld, %.0f s\n", i, ResidentKb(),
                  game.GetScene().GetLog().Lines().size(),
                  static_cast<long long>(game.GetScene().GetClock().FrameCount()), s);
      std::fflush(stdout);
    }
  }
  std::printf("runs %ld: resident %ld kB after run 100, %ld kB at the end\n", runs, firstKb, ResidentKb());
  std::remove(options.prefs.c_str());
  return 0;
}
