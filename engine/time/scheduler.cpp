#include "engine/time/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/behaviour.h"
#include "engine/time/clock.h"

namespace engine {

namespace {
// Accumulated frame times are not exact; a wait of 1.5 s at 1/60 s frames must end on frame 90.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  for (std::uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].handle && !_slots[i].running) Destroy(i);
  _order.clear();
}

void Scheduler::Reserve(std::size_t n) {
  _slots.reserve(n);
  _free.reserve(n);
  _order.reserve(n);
}

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t idx;
  if (!_free.empty()) {
    idx = _free.back();
    _free.pop_back();
  } else {
    idx = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[idx];
  s.handle = h;
  s.owner = owner;
  s.dead = false;
  s.wait = WaitKind::None;
  ++_live;
  if (owner) ++owner->_routineCount;
  const RoutineHandle handle{idx, s.generation};
  _order.push_back(handle);
  Resume(idx);
  if (!IsRunning(handle)) return {};
  return handle;
}

void Scheduler::Resume(std::uint32_t idx) {
  Routine::Handle h = _slots[idx].handle;
  _slots[idx].running = true;
  h.promise().waitKind = WaitKind::None;
  h.resume();
  // The slot table may have grown during the step; index again.
  Slot& s = _slots[idx];
  s.running = false;
  if (h.done() || s.dead) {
    Destroy(idx);
    return;
  }
  Park(idx);
}

void Scheduler::Park(std::uint32_t idx) {
  Slot& s = _slots[idx];
  const auto& p = s.handle.promise();
  s.wait = p.waitKind;
  if (s.rebase) --_rebasing;
  s.rebase = false;
  // Before this frame's advance the clock still shows the last frame: the current frame is one on.
  const std::uint64_t frame = _clock.FrameCount() + (_beforeAdvance ? 1 : 0);
  if (s.wait == WaitKind::Seconds) {
    s.resumeAt = static_cast<double>(p.waitSeconds);
    if (_beforeAdvance) {
      ++_rebasing;
      s.rebase = true;
    } else {
      s.resumeAt += _clock.Time();
    }
  } else {
    // Any other suspension counts as a one-frame wait.
    s.wait = WaitKind::NextFrame;
    s.readyFrame = frame + 1;
  }
}

void Scheduler::BeginFrame() {
  _beforeAdvance = true;
}

void Scheduler::ClockAdvanced() {
  _beforeAdvance = false;
  if (_rebasing == 0) return;
  for (Slot& s : _slots) {
    if (!s.rebase) continue;
    s.rebase = false;
    s.resumeAt += _clock.Time();
  }
  _rebasing = 0;
}

void Scheduler::Destroy(std::uint32_t idx) {
  Slot& s = _slots[idx];
  assert(s.handle);
  Routine::Handle h = s.handle;
  if (s.owner) --s.owner->_routineCount;
  s.handle = nullptr;
  s.owner = nullptr;
  s.dead = false;
  s.wait = WaitKind::None;
  if (s.rebase) --_rebasing;
  s.rebase = false;
  ++s.generation;
  --_live;
  _free.push_back(idx);
  _orderDirty = true;
  h.destroy();  // runs the routine's local destructors; the slot is already free
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.IsSet() || handle.slot >= _slots.size()) return false;
  return _slots[handle.slot].Holds(handle.generation);
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& s = _slots[handle.slot];
  if (s.running) {
    s.dead = true;
    return;
  }
  Destroy(handle.slot);
}

void Scheduler::StopAll(const Behaviour* owner) {
  // Most objects switched off own no routine: no walk of the table for them.
  if (owner && owner->_routineCount == 0) return;
  for (std::uint32_t i = 0; i < _slots.size(); ++i) {
    Slot& s = _slots[i];
    if (!s.handle || s.owner != owner || s.dead) continue;
    if (s.running) {
      s.dead = true;
    } else {
      Destroy(i);
    }
  }
}

void Scheduler::Tick() {
  if (_orderDirty) {
    std::erase_if(_order, [this](RoutineHandle h) { return !IsRunning(h); });
    _orderDirty = false;
  }
  // Entries started during this tick are appended to _order and wait for the next one; stale
  // ones are only erased at the start of a tick, so the first `count` entries stay in place.
  const std::size_t count = _order.size();
  const double now = _clock.Time() + kTimeEpsilon;
  const std::uint64_t frame = _clock.FrameCount();
  for (std::size_t k = 0; k < count && k < _order.size(); ++k) {
    const RoutineHandle h = _order[k];
    // Entries always name a slot of the table; a stale one has another generation or no routine.
    const std::uint32_t idx = h.slot;
    const Slot& s = _slots[idx];
    if (!s.Holds(h.generation) || s.running) continue;
    const bool ready = s.wait == WaitKind::Seconds ? now >= s.resumeAt : frame >= s.readyFrame;
    if (ready) Resume(idx);
  }
}

}  // namespace engine
