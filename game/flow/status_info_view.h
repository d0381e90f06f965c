#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/fwd.h"

namespace game {

// The status bar's count of the enemies still to come in the running wave.
class StatusInfoView : public engine::Behaviour {
 public:
  static thread_local StatusInfoView* _instance;

  engine::Text* _enemiesLeftText = nullptr;

  void Awake() override;
  void Start() override;
  // Writes the count again at the next frame (the language changed).
  void Relabel() { _shown = -2; }

 private:
  engine::Routine ProcessEnemiesLeft();
  int _shown = -2;  // nothing written yet
};

}  // namespace game
