/*
 * Sends saved runs through their text form and back, checking that mode and date survive, then
 * edits a valid save's JSON to check that a bad mode or date is refused with an exact message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/saved_run.h"

namespace game {
namespace {

// The numbers are fixed so that a test can tell a restored run from a default one; stage 12 is
// checked after reading back.
SavedRun ARun(RunMode mode, std::string date) {
  SavedRun r;
  r.mode = mode;
  r.date = std::move(date);
  r.life = 7;
  r.stage = 12;
  r.gold = 3;
  return r;
}

TEST(SavedRunMode, TheModeAndTheDailysDayReadBackAndASaveWithoutThemIsTheCampaigns) {
  for (const SavedRun& run : {ARun(RunMode::Hard, ""), ARun(RunMode::Endless, ""),
                              ARun(RunMode::Daily, "2026-03-14"), ARun(RunMode::Normal, "")}) {
    SavedRun back;
    std::string why;
    ASSERT_TRUE(SavedRun::FromText(run.ToText(), back, why)) << why;
    EXPECT_EQ(back.mode, run.mode);
    EXPECT_EQ(back.date, run.date);
    EXPECT_EQ(back.stage, 12);
  }
  // A campaign's save is written as before the modes, so older games read it and it reads back.
  EXPECT_EQ(ARun(RunMode::Normal, "").ToText().find("mode"), std::string::npos);
}

TEST(SavedRunMode, AnUnknownModeOrADailyWithoutItsDayIsRefused) {
  // 2026-02-30 has the right pattern but is no day of the calendar, so a check of the format alone
  // would let it through.
  const struct {
    const char* mode;
    const char* date;  // nullptr: no member
    const char* why;
  } cases[] = {
      {"nightmare", nullptr, "\"mode\" is not one of normal, hard, endless, daily"},
      {"daily", nullptr, "\"date\" of a daily run is not a date YYYY-MM-DD"},
      {"daily", "2026-02-30", "\"date\" of a daily run is not a date YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    // A normal save has no mode member, so each case adds its own.
    nlohmann::json j = nlohmann::json::parse(ARun(RunMode::Normal, "").ToText());
    j["mode"] = c.mode;
    if (c.date) j["date"] = c.date;
    SavedRun back;
    std::string why;
    EXPECT_FALSE(SavedRun::FromText(j.dump(), back, why)) << c.mode;
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
}  // namespace game
