/*
 * Passes a behaviour's routine calls on to its scene's scheduler. Routines are started with `this`
 * as their owner, which is how StopAllRoutines, and a GameObject being deactivated, can end them
 * without holding their handles.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject()->ActiveInHierarchy()) return {};  // the unstarted frame is destroyed with `routine`
  return GetScene().GetScheduler().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  GetScene().GetScheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  GetScene().GetScheduler().StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
  return GetScene().GetScheduler().IsRunning(handle);
}

}  // namespace engine
