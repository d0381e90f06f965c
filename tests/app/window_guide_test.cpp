// The first-run guide in the window played by hand: it starts on a first start and not once the
// prefs record it done, and a recording of a session it began says so in its header, so that the
// replay meets it at the same moment.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver/script.h"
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
using nlohmann::json;

void Click(app::GameApp& game, int x, int y) {
  testsupport::PushMouse(SDL_MOUSEMOTION, x, y);
  testsupport::PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  ASSERT_TRUE(game.PlayFrame());
  testsupport::PushMouse(SDL_MOUSEBUTTONUP, x, y);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.PlayFrame());
}

TEST(WindowGuide, AFirstStartMeetsTheGuideAndItsRecordingSaysSoOnceDoneItDoesNot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path dir = fs::temp_directory_path() / ("ms-window-guide-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    const char* prefs;  // what the prefs hold before the game starts
    bool guide;
  };
  for (const Case& c : {Case{"{}\n", true}, Case{"{\"GuideDone\": 1}\n", false}}) {
    SCOPED_TRACE(c.prefs);
    std::ofstream(dir / "prefs.json") << c.prefs;
    // No run saved by the case before: Play would ask first.
    fs::remove(dir / "prefs.run.json");
    app::Options o;
    o.silent = true;
    o.prefs = (dir / "prefs.json").string();
    o.record = (dir / "played.txt").string();
    app::GameApp game(o);
    std::ostringstream err;
    ASSERT_TRUE(game.Init(err)) << err.str();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(game.PlayFrame());
    int px = 0;
    int py = 0;
    ASSERT_TRUE(testsupport::ControlInWindow(game.GetScene(), "OnClickedPlayBtn", px, py));
    Click(game, px, py);
    const json d = app::DumpStateJson(game, app::kDumpAll & ~app::kDumpLayout);
    ASSERT_FALSE(d["ui"]["lobby"].get<bool>());
    EXPECT_EQ(d["guide"]["step"], c.guide ? json("buy") : json(nullptr));
    EXPECT_EQ(d["timeScale"], c.guide ? 0.0 : 1.0);
    ASSERT_TRUE(game.FinishRecording(err)) << err.str();
    std::stringstream text;
    text << std::ifstream(dir / "played.txt").rdbuf();
    EXPECT_EQ(app::ParseScript(text.str(), "played.txt").guide, c.guide) << text.str();
  }
  fs::remove_all(dir);
}

// Done once, the guide comes back from the lobby's "How to play" and meets the next run.
TEST(WindowGuide, HowToPlayInTheLobbyStartsTheGuideAgain) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path dir = fs::temp_directory_path() / ("ms-window-how-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << "{\"GuideDone\": 1}\n";
  app::Options o;
  o.silent = true;
  o.prefs = (dir / "prefs.json").string();
  app::GameApp game(o);
  std::ostringstream err;
  ASSERT_TRUE(game.Init(err)) << err.str();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_TRUE(game.PlayFrame());
  int x = 0;
  int y = 0;
  ASSERT_TRUE(testsupport::ControlInWindow(game.GetScene(), "OnClickedHowToPlay", x, y));
  Click(game, x, y);
  ASSERT_TRUE(testsupport::ControlInWindow(game.GetScene(), "OnClickedPlayBtn", x, y));
  Click(game, x, y);
  const json d = app::DumpStateJson(game, app::kDumpAll & ~app::kDumpLayout);
  EXPECT_EQ(d["guide"]["step"], "buy");
  EXPECT_EQ(d["timeScale"], 0.0);
  fs::remove_all(dir);
}

}  // namespace
