// --record in the windowed game: what the player does (raw pointers, real frame times) comes out
// as a driver script that replays headless to the same final dump.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "support/sdl_events.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PushMouse;

const std::string kSmallCampaign = std::string(MS_TEST_FIXTURES) + "/data/bot";

// A finger of the default window.
void PushFinger(Uint32 type, int x, int y) {
  testsupport::PushFinger(type, 77, x, y, 540, 960);
}

// Plays `n` frames, each after a pause that changes from frame to frame, so that the frame
// times are real and uneven.
void Play(app::GameApp& game, int n) {
  for (int i = 0; i < n; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 2300 * (i % 5)));
    ASSERT_TRUE(game.PlayFrame());
  }
}

TEST(WindowRecord, WhatThePlayerDidReplaysHeadlessToTheSameFinalDump) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path file =
      fs::temp_directory_path() / ("ms-window-record-" + std::to_string(::getpid()) + ".txt");
  app::Options o;
  o.silent = true;
  o.memoryStore = true;
  o.seed = 9;
  o.dataDir = kSmallCampaign;
  o.record = file.string();
  std::string expected;
  {
    app::GameApp game(o);
    std::ostringstream err;
    ASSERT_TRUE(game.Init(err)) << err.str();
    ASSERT_TRUE(game.Windowed());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Play(game, 5);
    // The Play button, clicked: a press and a release on it, frames apart.
    int px = 0;
    int py = 0;
    ASSERT_TRUE(testsupport::ControlInWindow(game.GetScene(), "OnClickedPlayBtn", px, py));
    PushMouse(SDL_MOUSEMOTION, px, py);
    PushMouse(SDL_MOUSEBUTTONDOWN, px, py);
    Play(game, 3);
    PushMouse(SDL_MOUSEBUTTONUP, px, py);
    Play(game, 20);
    // The shop's button, by touch; then a drag across the board with the mouse, several moves a
    // frame, and the game left running.
    int sx = 0;
    int sy = 0;
    if (testsupport::ControlInWindow(game.GetScene(), "OpenPickerPanel", sx, sy)) {
      PushFinger(SDL_FINGERDOWN, sx, sy);
      Play(game, 2);
      PushFinger(SDL_FINGERUP, sx, sy);
      Play(game, 10);
    }
    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 600);
    PushMouse(SDL_MOUSEMOTION, 170, 610);
    PushMouse(SDL_MOUSEMOTION, 201, 633);
    Play(game, 2);
    PushMouse(SDL_MOUSEBUTTONUP, 260, 500);
    Play(game, 60);
    ASSERT_TRUE(game.FinishRecording(err)) << err.str();
    expected = app::DumpState(game);
    // The click reached the game through the UI: the run is on.
    EXPECT_FALSE(nlohmann::json::parse(expected)["ui"]["lobby"].get<bool>());
  }

  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const app::Script script = app::ParseScript(text.str(), file.string());
  ASSERT_EQ(script.error, "");
  EXPECT_TRUE(script.hasSeed);
  EXPECT_EQ(script.seed, 9u);
  EXPECT_EQ(script.dataDir, fs::absolute(kSmallCampaign).lexically_normal().string());
  int frames = 0;
  int pointers = 0;
  for (const app::Command& c : script.commands) {
    frames += c.kind == app::CommandKind::FrameTime ? 1 : 0;
    pointers += c.kind >= app::CommandKind::InputPress && c.kind <= app::CommandKind::InputTouch ? 1 : 0;
  }
  EXPECT_EQ(frames, nlohmann::json::parse(expected)["frame"].get<int>());
  EXPECT_GE(pointers, 7);

  // Replayed as --headless --script does it.
  app::Options r;
  r.headless = true;
  r.memoryStore = true;
  r.script = file.string();
  app::GameApp replay(r);
  std::ostringstream out, err;
  ASSERT_TRUE(replay.Init(err)) << err.str();
  ASSERT_EQ(replay.Run(out, err), 0) << err.str();
  std::string dump = out.str();
  ASSERT_FALSE(dump.empty());
  dump.pop_back();
  // The window measures its texts with its font, which a headless game has not: the rest must match.
  const auto withoutRects = [](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    j["ui"].erase("rects");
    return j;
  };
  EXPECT_EQ(withoutRects(dump.substr(dump.rfind('\n') + 1)), withoutRects(expected));
  fs::remove(file);
}

}  // namespace
