#include "app/bot/bot_summary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/bot/bot_player.h"

namespace app {

double BotSummary::Round2(double v) {
  return std::round(v * 100.0) / 100.0;
}

namespace {

// The `k`th smallest of the stages cleared (from 0); `k` is below the number of runs.
int ClearedAt(const std::map<int, std::uint64_t>& cleared, std::uint64_t k) {
  for (const auto& [stages, runs] : cleared) {
    if (k < runs) return stages;
    k -= runs;
  }
  return 0;
}

}  // namespace

void BotSummary::Add(const BotRunResult& r) {
  ++_cleared[r.stagesCleared];
  ++_runs;
  _victories += r.result == "victory" ? 1 : 0;
  _frames += r.frames;
  _wallMs += r.wallMs;
}

std::string BotSummary::Line(bool timing) const {
  double median = 0.0;
  if (_runs > 0) {
    const std::uint64_t n = _runs;
    median = n % 2 ? ClearedAt(_cleared, n / 2)
                   : 0.5 * (ClearedAt(_cleared, n / 2 - 1) + ClearedAt(_cleared, n / 2));
  }
  // Per thread: the frames of all runs over the wall time they took, one after the other.
  const double fps = timing && _wallMs > 0.0 ? static_cast<double>(_frames) / (_wallMs / 1000.0) : 0.0;
  nlohmann::ordered_json j;
  j["summary"] = true;
  j["runs"] = _runs;
  j["medianStagesCleared"] = median;
  j["victoryShare"] = _runs == 0 ? 0.0 : Round2(static_cast<double>(_victories) / static_cast<double>(_runs));
  j["frames"] = _frames;
  j["framesPerSecond"] = std::round(fps);
  j["timesRealTime"] = std::round(fps / 60.0);
  return j.dump();
}

}  // namespace app
