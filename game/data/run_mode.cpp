#include "game/data/run_mode.h"

#include <chrono>
#include <cstdio>

namespace game {

namespace {
constexpr std::array<std::string_view, 4> kNames = {"normal", "hard", "endless", "daily"};
constexpr std::array<std::string_view, 4> kTitles = {"Normal", "Hard", "Endless", "Daily"};
}  // namespace

std::string_view RunModeName(RunMode mode) {
  return kNames[static_cast<std::size_t>(mode)];
}

std::string_view RunModeTitle(RunMode mode) {
  return kTitles[static_cast<std::size_t>(mode)];
}

std::optional<RunMode> ParseRunMode(std::string_view name) {
  for (RunMode m : kRunModes)
    if (RunModeName(m) == name) return m;
  return std::nullopt;
}

bool IsRunDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (date[i] < '0' || date[i] > '9') return false;
      parts[p] = parts[p] * 10 + (date[i] - '0');
    }
  }
  using namespace std::chrono;
  const year_month_day ymd{year{parts[0]}, month{static_cast<unsigned>(parts[1])},
                           day{static_cast<unsigned>(parts[2])}};
  return parts[0] >= 1970 && ymd.ok();
}

std::string TodayUtc() {
  using namespace std::chrono;
  const year_month_day ymd{floor<days>(system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::uint64_t DailySeed(std::string_view date) {
  // FNV-1a over the date, then mixed so that neighbouring days land far apart.
  std::uint64_t h = 1469598103934665603ull;
  for (char c : date) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace game
