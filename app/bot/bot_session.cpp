#include "app/bot/bot_session.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>

#include "app/bot/bot_strategy.h"
#include "app/bot/bot_summary.h"
#include "app/game_app.h"

namespace app {

namespace {

// The file a run is recorded to: FILE itself for one run, else FILE with the seed before its extension.
std::filesystem::path RecordPath(const Options& o, std::uint64_t seed) {
  std::filesystem::path p = o.record;
  if (o.runs == 1) return p;
  const std::string stem = p.stem().string() + "." + std::to_string(seed);
  return p.parent_path() / (stem + p.extension().string());
}

// Plays the runs on the threads and hands each finished result, in seed order, to `done`. A run
// finished ahead of the one due next waits in a ring of a few slots per thread, and a thread
// starts run i only once run i's slot is free: memory stays the same however many runs there are.
template <class Done>
void PlayInOrder(const Options& options, Done done) {
  const auto count = static_cast<std::uint64_t>(options.runs);
  // The type registry is shared: fill it before any thread builds a scene.
  RegisterAllTypes();
  auto play = [&options](std::uint64_t i) {
    Options o = options;
    o.seed = options.seed + i;
    BotPlayer player(o, MakeBotStrategy(options.bot));
    return player.Play();
  };
  const auto threads = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(options.jobs, 1)), count);
  if (threads <= 1) {
    for (std::uint64_t i = 0; i < count; ++i) done(play(i));
    return;
  }

  const std::size_t slots = 2 * static_cast<std::size_t>(threads);
  std::vector<std::optional<BotRunResult>> ring(slots);
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t next = 0;    // the next run to start
  std::uint64_t handed = 0;  // runs handed to `done`
  auto worker = [&] {
    while (true) {
      std::uint64_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return next >= count || next < handed + slots; });
        if (next >= count) return;
        i = next++;
      }
      BotRunResult r = play(i);
      std::lock_guard<std::mutex> lock(mutex);
      ring[i % slots] = std::move(r);
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (std::uint64_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::uint64_t i = 0; i < count; ++i) {
    BotRunResult r;
    {
      std::unique_lock<std::mutex> lock(mutex);
      std::optional<BotRunResult>& slot = ring[i % slots];
      changed.wait(lock, [&] { return slot.has_value(); });
      r = std::move(*slot);
      slot.reset();
      handed = i + 1;
    }
    changed.notify_all();
    done(std::move(r));
  }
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
  j["wallMs"] = timing ? BotSummary::Round2(r.wallMs) : 0.0;
  if (!r.unspentGoldByStage.empty()) j["unspentGoldByStage"] = r.unspentGoldByStage;
  j["damageByKind"] = nlohmann::ordered_json::object();
  for (const auto& [kind, damage] : r.damageByKind) j["damageByKind"][kind] = damage;
  j["livesLostByStage"] = r.livesLostByStage;
  j["synergyStages"] = nlohmann::ordered_json::object();
  for (const auto& [name, stages] : r.synergyStages) j["synergyStages"][name] = stages;
  if (!r.error.empty()) j["error"] = r.error;
  return j.dump();
}

std::string SummaryLine(const std::vector<BotRunResult>& runs, bool timing) {
  BotSummary summary;
  for (const BotRunResult& r : runs) summary.Add(r);
  return summary.Line(timing);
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
  BotSummary summary;
  int code = 0;
  PlayInOrder(options, [&](const BotRunResult& r) {
    out << RunLine(r, timing) << '\n';
    out.flush();
    if (!r.error.empty()) {
      err << "merge-suits: run " << r.seed << ": " << r.error << '\n';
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
    summary.Add(r);
  });
  out << summary.Line(timing) << '\n';
  return code;
}

}  // namespace app
