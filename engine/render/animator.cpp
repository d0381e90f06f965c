/*
 * Records each trigger with its clock time and later compares the scene clock with it, so a
 * running animation needs no per-frame update.
 */
#include "engine/render/animator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
  lastTrigger.assign(name);
  ++triggerCount;
  // The clock belongs to the scene, so without an object the trigger is counted but its time stays
  // as it was.
  if (gameObject()) triggerTime = GetScene().GetClock().Time();
}

bool Animator::IsAnimating() const {
  if (triggerCount == 0 || !gameObject()) return false;
  return GetScene().GetClock().Time() < triggerTime + static_cast<double>(_clipLength);
}

}  // namespace engine
