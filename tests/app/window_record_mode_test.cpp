// A window's recording starts where the window started: the mode the lobby had chosen and the day
// a Daily plays, so that its replay plays the same run on another machine or day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowRecordMode, TheHeaderCarriesTheChosenModeAndTheDayAndTheReplayPlaysThem) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path file = fs::temp_directory_path() / ("ms-window-mode-" + std::to_string(::getpid()) + ".txt");
  app::Options o;
  o.silent = true;
  o.memoryStore = true;
  o.mode = "daily";
  o.date = "2026-03-14";
  o.record = file.string();
  {
    app::GameApp game(o);
    std::ostringstream err;
    ASSERT_TRUE(game.Init(err)) << err.str();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.PlayFrame());
    ASSERT_TRUE(game.FinishRecording(err)) << err.str();
  }
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  const app::Script script = app::ParseScript(text.str(), file.string());
  ASSERT_EQ(script.error, "");
  EXPECT_EQ(script.mode, "daily");
  EXPECT_EQ(script.date, "2026-03-14");

  app::Options r;
  r.headless = true;
  r.memoryStore = true;
  r.script = file.string();
  app::GameApp replay(r);
  std::ostringstream out, err;
  ASSERT_TRUE(replay.Init(err)) << err.str();
  ASSERT_EQ(replay.Run(out, err), 0) << err.str();
  const nlohmann::json end = nlohmann::json::parse(app::DumpState(replay));
  EXPECT_EQ(end["ui"]["lobbyMode"], "daily");
  EXPECT_EQ(end["ui"]["dailyDate"], "2026-03-14");
  fs::remove(file);
}

}  // namespace
