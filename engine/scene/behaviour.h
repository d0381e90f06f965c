#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {

class Collider2D;
struct PointerEvent;

// A component with game logic: it owns timed routines and receives contacts and pointer events.
class Behaviour : public Component {
 public:
  Behaviour() : Component(OwnsRoutines{}) {}

  // Runs the routine at once up to its first wait. On an inactive object nothing runs.
  RoutineHandle StartRoutine(Routine routine);
  // Stopping an unset handle or an ended routine does nothing.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  [[nodiscard]] bool IsRoutineRunning(RoutineHandle handle) const;

  // Trigger contacts, delivered after the collision step in a fixed order.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Pointer events of the UI widget on this object.
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerExit(const PointerEvent& /*e*/) {}
};

// Registers `self` as the scene-wide instance when none is registered yet (the first one
// wins); the scene clears it again when it is destroyed. The slots are thread_local, so scenes
// built and run on different threads (the bot's jobs) each see only their own managers.
template <class T>
bool RegisterInstance(T*& slot, T* self);

}  // namespace engine

#include "engine/scene/scene.h"

namespace engine {
template <class T>
bool RegisterInstance(T*& slot, T* self) {
  if (slot != nullptr) return false;
  slot = self;
  T** where = &slot;
  self->GetScene().AtDestroy([where] { *where = nullptr; });
  return true;
}
}  // namespace engine
