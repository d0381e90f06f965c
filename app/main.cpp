#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot/bot_session.h"
#include "app/game_app.h"
#ifdef __EMSCRIPTEN__
#include "app/platform/browser_loop.h"
#endif
#include "app/options.h"
#include "engine/core/safe_text.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "merge-suits: " << parsed.error << "\n\n" << app::UsageText();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::UsageText();
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // The page runs the frames; main returns and the game goes on.
  return app::BrowserLoop::Start(parsed.options);
#else
  // Paths are checked where they are used; a file system error that slips past that is still a
  // bad path from outside, reported as one rather than an abort.
  try {
    if (!parsed.options.bot.empty()) return app::RunBotSession(parsed.options, std::cout, std::cerr);
    app::GameApp game(parsed.options);
    if (!game.Init(std::cerr)) return game.InitFailureCode();
    return game.Run(std::cout, std::cerr);
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "merge-suits: " << engine::SafeText(e.what(), 400) << '\n';
    return 1;
  }
#endif
}
