#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Which run the player starts: the campaign, its tougher tables, the campaign followed by
// generated stages until the run is lost, or one campaign a day on the day's seed.
enum class RunMode { Normal, Hard, Endless, Daily };

inline constexpr std::array<RunMode, 4> kRunModes = {RunMode::Normal, RunMode::Hard, RunMode::Endless,
                                                     RunMode::Daily};

// The word the driver, saves and recordings use: "normal", "hard", "endless", "daily".
[[nodiscard]] std::string_view RunModeName(RunMode mode);
// The word the lobby shows: "Normal", "Hard", "Endless", "Daily".
[[nodiscard]] std::string_view RunModeTitle(RunMode mode);
[[nodiscard]] std::optional<RunMode> ParseRunMode(std::string_view name);

// A calendar date written YYYY-MM-DD (the Daily's day).
[[nodiscard]] bool IsRunDate(std::string_view date);
// Today in UTC, YYYY-MM-DD.
[[nodiscard]] std::string TodayUtc();
// The seed every player's Daily of that day plays with.
[[nodiscard]] std::uint64_t DailySeed(std::string_view date);

}  // namespace game
