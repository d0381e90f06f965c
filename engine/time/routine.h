#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/time/coro.h"

namespace engine {

class Scheduler;

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, Seconds, NextFrame };

// Handle of a started routine. Holds a generation, so a handle kept after its routine ended
// never stops a later routine that reuses the slot.
struct RoutineHandle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  [[nodiscard]] bool IsSet() const { return slot != UINT32_MAX; }
};

// The return type of a timed routine: `Routine Foo() { ...; co_await WaitSeconds(1); ... }`.
// A Routine does nothing until it is handed to Behaviour::StartRoutine, which owns it from then.
class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    float waitSeconds = 0.0f;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from a pool so that starting a routine during play does not
    // reach the system allocator once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (to the scheduler).
  [[nodiscard]] Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h = nullptr;
};

// co_await WaitSeconds(s): resume in the first frame at which s seconds of scaled time passed.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame, whatever the time scale.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

}  // namespace engine
