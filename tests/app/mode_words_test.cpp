// How the command line and scripts name a mode and the Daily's day.
#include <gtest/gtest.h>

#include "app/driver/script.h"
#include "app/options.h"
#include "game/data/run_mode.h"

namespace app {
namespace {

TEST(ModeWords, TheCommandLineTakesAModeAndADayAndRefusesOthers) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // a part of it; empty when accepted
  } cases[] = {
      {{"--bot", "greedy", "--mode", "endless"}, ""},
      {{"--headless", "--mode", "daily", "--date", "2024-02-29"}, ""},
      {{"--mode", "Hard"}, "--mode: \"Hard\" is not one of normal, hard, endless, daily"},
      {{"--mode"}, "--mode needs a value"},
      {{"--date", "2023-02-29"}, "--date: \"2023-02-29\" is not a date YYYY-MM-DD"},
      {{"--date", "2024-2-09"}, "is not a date"},
      {{"--date", "2024-13-01"}, "is not a date"},
      {{"--date", "today"}, "is not a date"},
  };
  for (const auto& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    if (*c.error == '\0') {
      EXPECT_EQ(r.error, "") << c.args[1];
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
  EXPECT_EQ(ParseOptions({"--mode", "hard", "--date", "2026-01-31"}).options.mode, "hard");
  EXPECT_EQ(ParseOptions({"--mode", "hard", "--date", "2026-01-31"}).options.date, "2026-01-31");
}

// In the header `mode` is the mode the game starts with (no frame played); after the first command
// it presses the lobby's control. `date` is the header's only.
TEST(ModeWords, AScriptsHeaderNamesTheModeAndTheDay) {
  const Script s = ParseScript("seed 4\nmode daily\ndate 2026-03-14\nplay\nmode hard\ndump\n", "s.txt");
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.mode, "daily");
  EXPECT_EQ(s.date, "2026-03-14");
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[1].kind, CommandKind::Mode);
  EXPECT_EQ(s.commands[1].text, "hard");
  EXPECT_EQ(FormatCommand(s.commands[1]), "mode hard");

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"mode fast\n", "s.txt:1: \"fast\" is not one of normal, hard, endless, daily"},
      {"mode\n", "s.txt:1: expected: mode normal|hard|endless|daily"},
      {"date 2026-02-30\n", "s.txt:1: \"2026-02-30\" is not a date YYYY-MM-DD"},
      {"play\ndate 2026-03-14\n", "s.txt:2: \"date\" belongs in the header"},
  };
  for (const auto& c : bad)
    EXPECT_NE(ParseScript(c.text, "s.txt").error.find(c.error), std::string::npos) << c.text;

  // A recording's header reads back to its mode and day; without them it is what it always was.
  const Script back = ParseScript(RecordHeader(9, "", "endless", "2026-03-14") + "play\n", "r.txt");
  EXPECT_EQ(back.mode, "endless");
  EXPECT_EQ(back.date, "2026-03-14");
  EXPECT_EQ(RecordHeader(9, ""), "seed 9\n");
}

// Leap days, month ends and today's date as the game computes it without a calendar library.
TEST(ModeWords, DatesAreCheckedByTheCalendar) {
  for (const char* good : {"2024-02-29", "2000-02-29", "2026-12-31", "1970-01-01"})
    EXPECT_TRUE(game::IsRunDate(good)) << good;
  for (const char* bad : {"1900-02-29", "2026-04-31", "2026-00-10", "1969-12-31", "2026-1-01", "2026/01/01"})
    EXPECT_FALSE(game::IsRunDate(bad)) << bad;
  EXPECT_TRUE(game::IsRunDate(game::TodayUtc())) << game::TodayUtc();
  EXPECT_NE(game::DailySeed("2026-03-14"), game::DailySeed("2026-03-15"));
}

}  // namespace
}  // namespace app
