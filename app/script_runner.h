#pragma once

#include <iosfwd>
#include <string>

#include "app/script.h"

namespace engine {
class GameObject;
}

namespace app {

class GameApp;

// Plays a parsed scenario against a built game, acting the way a player or the device would:
// controls are pressed through the UI system, world points through the input model.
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
  // Presses and releases the scene control wired to the handler named `method`.
  bool PressControl(const char* method, std::string& error);
  [[nodiscard]] engine::GameObject* FindControl(const char* method) const;
  // Shop ticket `index`: a press, then a release on it (or, leaving, outside it), a frame each.
  bool BuyTicket(long long index, bool leave, std::string& error);
  bool PressUpgradeTicket(long long index, std::string& error);
  bool CloseShop(std::string& error);

  GameApp& _game;
  std::ostream& _out;
  std::ostream& _err;
};

}  // namespace app
