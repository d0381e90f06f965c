#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

// The scene's entry object: sets the frame rate, shows the best result in the lobby (or, when the
// data tables did not load, why no run can start) and starts a run from the lobby's play button.
// DataManager and UIManager must come before it in the scene.
class InGameManager : public engine::Behaviour {
 public:
  static thread_local InGameManager* _instance;

  // The question Play asks while a saved run waits to be continued: the panel shown and hidden as
  // a whole, and its line naming the stage that would be lost. Set in the scene; both optional.
  engine::GameObject* _newRunPanel = nullptr;
  engine::Text* _newRunText = nullptr;

  void Awake() override;

  // Starts a run at once; with a saved run on offer it first asks whether to give that run up.
  void OnClickedPlayBtn();
  // The question's answers: start the new run (the saved one is overwritten at its first
  // count-down), or keep the saved run and stay in the lobby with the save untouched.
  void OnClickedNewRun();
  void OnClickedKeepRun();
  // The app left the foreground (false) or came back (true). Leaving freezes a run whose time
  // runs, and the run stays paused when the app comes back until the player resumes.
  void OnApplicationFocus(bool focused);

  [[nodiscard]] bool NewRunAsked() const;
};

}  // namespace game
