#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

class Behaviour;
class Clock;

// Runs timed routines. Routines resume in the order in which they were started. A routine started
// (or parked on a wait) during frame N, wherever from, resumes from a one-frame wait in frame N + 1
// and counts its timed waits from the clock time after frame N's advance: a start in the input
// phase, before the clock moves, gets no part of frame N for free. Between frames (scene build,
// tests calling handlers), the last frame counts as the current one.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : _clock(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine at once up to its first wait. Returns an unset handle when the routine
  // ended without waiting.
  RoutineHandle Start(Behaviour* owner, Routine routine);
  // Ends the routine. Ending an ended routine does nothing. A routine that stops itself
  // finishes its current step and is destroyed when it next waits.
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;

  // The scene's frame opens: waits begun from now until ClockAdvanced count from the time the
  // clock reaches in this frame's advance.
  void BeginFrame();
  // The clock has advanced for this frame; waits begun before it are measured from now.
  void ClockAdvanced();
  // Resumes every routine whose wait is over.
  void Tick();

  [[nodiscard]] std::size_t ActiveCount() const { return _live; }
  // Destroys every routine without running it further.
  void Clear();
  // Pre-sizes the tables so that the first frames do not grow them.
  void Reserve(std::size_t n);

 private:
  struct Slot {
    Routine::Handle handle = nullptr;
    Behaviour* owner = nullptr;
    double resumeAt = 0.0;         // scaled time, for WaitKind::Seconds
    std::uint64_t readyFrame = 0;  // frame count, for WaitKind::NextFrame
    std::uint32_t generation = 0;
    WaitKind wait = WaitKind::None;
    bool running = false;  // inside its resume right now
    bool dead = false;     // stopped while running; destroyed at its next suspension
    bool rebase = false;   // resumeAt still relative: parked before this frame's clock advance

    // Still holds the live routine a handle of this generation names.
    [[nodiscard]] bool Holds(std::uint32_t handleGeneration) const {
      return generation == handleGeneration && handle && !dead;
    }
  };

  void Resume(std::uint32_t slot);
  void Park(std::uint32_t slot);  // records the wait the routine just suspended on
  void Destroy(std::uint32_t slot);

  const Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _free;
  std::vector<RoutineHandle> _order;  // started routines in start order; stale entries skipped
  std::size_t _live = 0;
  std::size_t _rebasing = 0;  // slots with `rebase` set
  bool _beforeAdvance = false;
  bool _orderDirty = false;
};

}  // namespace engine
