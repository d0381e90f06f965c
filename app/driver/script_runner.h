#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "engine/scene/fwd.h"

namespace app {

class GameApp;

// Plays a parsed scenario against a built game, acting the way a player or the device would:
// controls are pressed through the UI system, world points through the input model. Every command
// that acts on the game enters one frame in its input phase, where the window's events enter, and
// runs that frame; while a video plays it covers the game, and what a player would press lands on
// the video instead.
class ScriptRunner {
 public:
  ScriptRunner(GameApp& game, std::ostream& out, std::ostream& err) : _game(game), _out(out), _err(err) {}
  // Returns the exit code: 0, or 2 when a command cannot act.
  int Run(const Script& script, const std::string& fileName);
  // Acts out one command; false, with the reason in `error`, when it cannot act. The bot plays
  // through this too, so it can do nothing a script could not.
  bool Execute(const Command& c, std::string& error);

 private:
  void Frames(long long n);
  // A press and a release on `widget`, delivered in the input phase of one frame, which then runs.
  void PressWidget(engine::GameObject* widget);
  // Only the press, or only the release, on `widget` in one frame (a control held over frames).
  void PointerDownOn(engine::GameObject* widget);
  void PointerUpOn(engine::GameObject* widget);
  // PressWidget on the scene control wired to the handler named `method`.
  bool PressControl(const char* method, std::string& error);
  // A playing video covers the game: pointers reach only the video.
  [[nodiscard]] bool VideoCoversTheGame();
  [[nodiscard]] engine::GameObject* FindControl(const char* method);
  // Shop ticket `index`: a press, then a release on it (or, leaving, outside it), a frame each.
  bool BuyTicket(long long index, bool leave, std::string& error);
  bool PressUpgradeTicket(long long index, std::string& error);
  bool CloseShop(std::string& error);
  // `guide start|next|skip`.
  bool GuideControl(const std::string& word, std::string& error);

  // The controls wired to one handler, in scene order, among the first `searched` objects of the
  // scene. A scene's objects are only ever added to, so a later search goes on from there.
  struct Wired {
    std::string method;
    std::vector<engine::GameObject*> controls;
    std::size_t searched = 0;
  };

  GameApp& _game;
  std::ostream& _out;
  std::ostream& _err;
  std::vector<Wired> _wired;
};

}  // namespace app
