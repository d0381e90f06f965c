/*
 * Plays a batch of bot runs with seeds counted up from options.seed. Worker code takes run indexes
 * from a shared counter and stores results under a mutex, while the calling thread waits for index
 * 0, then 1 and so on, so the output order does not depend on which run ends first. RunBotSession
 * prints and records results as they arrive and ends with a summary; PlayBotRuns collects them
 * with script and final dump intact.
 */
#include "app/bot_session.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "app/bot_strategy.h"
#include "app/game_app.h"

namespace app {

namespace {

double Round2(double v) {
  return std::round(v * 100.0) / 100.0;
}

// The file a run is recorded to: FILE itself for one run, else FILE with the seed before its extension.
std::filesystem::path RecordPath(const Options& o, std::uint64_t seed) {
  // With record run.txt and seed 12, a batch writes run.12.txt in the same folder, so its runs do
  // not overwrite each other.
  std::filesystem::path p = o.record;
  if (o.runs == 1) return p;
  const std::string stem = p.stem().string() + "." + std::to_string(seed);
  return p.parent_path() / (stem + p.extension().string());
}

// Plays the runs on the threads and hands each finished result, in seed order, to `done`.
template <class Done>
void PlayInOrder(const Options& options, Done done) {
  const auto count = static_cast<std::size_t>(options.runs);
  std::vector<BotRunResult> results(count);
  std::vector<char> finished(count, 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<std::size_t> next{0};

  // The type registry is shared: fill it before any thread builds a scene.
  RegisterAllTypes();
  auto worker = [&] {
    // The atomic post-increment gives each index to one worker; an index at or past count just
    // ends the loop.
    for (std::size_t i = next++; i < count; i = next++) {
      Options o = options;
      o.seed = options.seed + i;
      BotPlayer player(o, MakeBotStrategy(options.bot));
      BotRunResult r = player.Play();
      // Taken only after Play, so the lock covers the handover and not the run.
      std::lock_guard<std::mutex> lock(mutex);
      results[i] = std::move(r);
      finished[i] = 1;
      changed.notify_all();
    }
  };
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(options.jobs, 1)), count);
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  // Here the caller plays the whole batch first, and the loop below finds each result ready.
  if (threads <= 1) {
    worker();
  }
  for (std::size_t i = 0; i < count; ++i) {
    BotRunResult r;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The flag is tested under the lock before sleeping, so a run that finished earlier is not
      // missed.
      changed.wait(lock, [&] { return finished[i] != 0; });
      r = std::move(results[i]);
    }
    // Called on the calling thread without the lock, so done needs no locking of its own and does
    // not hold up a worker.
    done(std::move(r));
  }
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread& t : pool) t.join();
}

}  // namespace

std::string RunLine(const BotRunResult& r, bool timing) {
  nlohmann::ordered_json j;
  j["seed"] = r.seed;
  j["result"] = r.result;
  j["stagesCleared"] = r.stagesCleared;
  j["lifeLeft"] = r.lifeLeft;
  j["goldEarned"] = r.goldEarned;
  j["goldSpent"] = r.goldSpent;
  j["bought"] = r.bought;
  j["merged"] = r.merged;
  j["sold"] = r.sold;
  j["maxSynergies"] = r.maxSynergies;
  j["videoUsed"] = r.videoUsed;
  j["frames"] = r.frames;
  j["wallMs"] = timing ? Round2(r.wallMs) : 0.0;
  if (!r.error.empty()) j["error"] = r.error;
  return j.dump();
}

std::string SummaryLine(const std::vector<BotRunResult>& runs, bool timing) {
  std::vector<int> cleared;
  long long frames = 0;
  double wallMs = 0.0;
  int victories = 0;
  for (const BotRunResult& r : runs) {
    cleared.push_back(r.stagesCleared);
    frames += r.frames;
    wallMs += r.wallMs;
    victories += r.result == "victory" ? 1 : 0;
  }
  std::sort(cleared.begin(), cleared.end());
  double median = 0.0;
  if (!cleared.empty()) {
    const std::size_t n = cleared.size();
    // Sorted counts 3, 5, 8, 9 give 0.5 * (5 + 8) = 6.5; an odd number of runs takes the middle
    // one.
    median = n % 2 ? cleared[n / 2] : 0.5 * (cleared[n / 2 - 1] + cleared[n / 2]);
  }
  // Per thread: the frames of all runs over the wall time they took, one after the other.
  const double fps = timing && wallMs > 0.0 ? static_cast<double>(frames) / (wallMs / 1000.0) : 0.0;
  nlohmann::ordered_json j;
  j["summary"] = true;
  j["runs"] = runs.size();
  j["medianStagesCleared"] = median;
  j["victoryShare"] =
      runs.empty() ? 0.0 : Round2(static_cast<double>(victories) / static_cast<double>(runs.size()));
  j["frames"] = frames;
  j["framesPerSecond"] = std::round(fps);
  j["timesRealTime"] = std::round(fps / 60.0);
  return j.dump();
}

std::vector<BotRunResult> PlayBotRuns(const Options& options) {
  std::vector<BotRunResult> out;
  PlayInOrder(options, [&out](BotRunResult r) { out.push_back(std::move(r)); });
  return out;
}

int RunBotSession(const Options& options, std::ostream& out, std::ostream& err) {
  if (!MakeBotStrategy(options.bot)) {
    err << "merge-suits: --bot: no strategy \"" << options.bot << "\"\n";
    return 2;
  }
  const bool timing = !options.noTiming;
  std::vector<BotRunResult> runs;
  int code = 0;
  PlayInOrder(options, [&](BotRunResult r) {
    out << RunLine(r, timing) << '\n';
    out.flush();
    if (!r.error.empty()) {
      err << "merge-suits: run " << r.seed << ": " << r.error << '\n';
      // 1 when the run failed with no script and no frame played, else 2; max keeps the highest
      // code of the batch.
      code = std::max(code, r.script.empty() && r.frames == 0 ? 1 : 2);
    }
    if (!options.record.empty() && !r.script.empty()) {
      const std::filesystem::path path = RecordPath(options, r.seed);
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << r.script;
      if (!file.flush()) {
        err << "merge-suits: --record: cannot write " << path.string() << '\n';
        code = std::max(code, 1);
      }
    }
    // The summary needs neither text, so a long batch does not keep them in memory.
    r.script.clear();
    r.finalDump.clear();
    runs.push_back(std::move(r));
  });
  out << SummaryLine(runs, timing) << '\n';
  return code;
}

}  // namespace app
