#pragma once

#include <vector>

#include "engine/render/fwd.h"
#include "game/effects/effect.h"

namespace game {

class Enemy;

// A line from the effect's own position through a list of enemies, following them for `_timer`
// seconds of game time, then gone. A new run replaces a run still going on: the newest governs the
// line. The object is never activated or deactivated by this.
class EffectLine : public Effect {
 public:
  using Effect::Excute;

  // The line drawer on this object, taken when the object is created.
  engine::LineRenderer* _lineRdr = nullptr;
  // Seconds of game time the line shows.
  float _timer = 0.3f;

  void Awake() override;
  // Draws the line through `_e`, the caller's own list: it is read every frame while the line shows,
  // so it must live as long as the effect (a step's member list does).
  void Excute(const std::vector<Enemy*>& _e);

 private:
  engine::Routine ProcessLineTimer(const std::vector<Enemy*>* _e);

  engine::RoutineHandle _lineCor;
};

}  // namespace game
