/*
 * Converts run modes to and from their words, and handles the Daily's date: checking it, producing
 * today's and hashing it into a seed. The functions keep no state, and parsing a mode goes through
 * RunModeName, so both directions share one table.
 */
#include "game/data/run_mode.h"

#include <chrono>
#include <cstdio>

namespace game {

namespace {
// Indexed by the RunMode value, so both tables must keep the enumerators' order.
constexpr std::array<std::string_view, 4> kModeNames = {"normal", "hard", "endless", "daily"};
constexpr std::array<std::string_view, 4> kTitles = {"Normal", "Hard", "Endless", "Daily"};
}  // namespace

std::string_view RunModeName(RunMode mode) {
  return kModeNames[static_cast<std::size_t>(mode)];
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
  // Length and dashes are checked first, which keeps the fixed digit positions below in range.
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
  const int year = parts[0];
  const int month = parts[1];
  // Century years are leap only when divisible by 400: 2000-02-29 passes, 2100-02-29 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1970 || month < 1 || month > 12) return false;
  const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return parts[2] >= 1 && parts[2] <= days;
}

std::string TodayUtc() {
  // The civil date of the days since 1970-01-01 (the proleptic Gregorian calendar's arithmetic, so
  // that no standard library's calendar support is needed, the browser's included).
  const long long seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Subtracting 86399 first rounds negative seconds down to their day. Adding 719468 counts days
  // from 0000-03-01, so a leap day falls at the end of its year.
  long long z = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0: 1970-01-01 has doy 306 and mp 10, which gives day 1, month 1 and
  // the year raised by one.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, day);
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
