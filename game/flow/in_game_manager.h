#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// The scene's entry object: sets the frame rate, shows the best result in the lobby (or, when the
// data tables did not load, why no run can start) and starts a run from the lobby's play button.
// DataManager and UIManager must come before it in the scene.
class InGameManager : public engine::Behaviour {
 public:
  static thread_local InGameManager* _instance;

  void Awake() override;

  void OnClickedPlayBtn();
  // The app left the foreground (false) or came back (true). Leaving pauses a run in play through
  // the pause toggle, as the player would; coming back leaves it paused until the player resumes.
  void OnApplicationFocus(bool focused);
};

}  // namespace game
