#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

namespace game {

// A visual or sound decoration of combat. Catalogue effects are free while their object is
// inactive and busy while it is active; the others are driven directly by the object that owns
// them. Every base operation does nothing.
//
// A derived effect that overrides one Excute overload should bring the others into scope
// (`using Effect::Excute;`).
class Effect : public engine::Behaviour {
 public:
  // The catalogue name.
  std::string _effectName;

  // Plays without a position.
  virtual void Excute();
  // Plays at the position of `_tr`, which is only read during the call.
  virtual void Excute(engine::GameObject* _tr);
  // Stops or undoes what the effect does.
  virtual void Restore();
};

}  // namespace game
