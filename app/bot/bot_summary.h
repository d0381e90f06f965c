#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace app {

struct BotRunResult;

// The summary line over the bot's runs, handed to it one at a time in seed order: the median of
// the stages cleared, the share of victories, and the frames simulated per second of wall time
// (with how many times faster than real time that is). It keeps a count per number of stages
// cleared, never the runs, so its memory does not grow with their number.
class BotSummary {
 public:
  void Add(const BotRunResult& r);
  // With `timing` false the wall-clock figures are printed as 0.
  [[nodiscard]] std::string Line(bool timing) const;
  // A figure rounded to two decimals, as the bot's lines print them.
  [[nodiscard]] static double Round2(double v);

 private:
  std::map<int, std::uint64_t> _cleared;  // stages cleared -> runs that cleared that many
  std::uint64_t _runs = 0;
  std::uint64_t _victories = 0;
  long long _frames = 0;
  double _wallMs = 0.0;  // summed in seed order
};

}  // namespace app
