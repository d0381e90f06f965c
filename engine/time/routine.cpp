#include "engine/time/routine.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace engine {

namespace {

// Size-class free lists for coroutine frames. Main thread only, like every routine.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    if (FreeBlock* b = gFree[c]) {
      gFree[c] = b->next;
      return b;
    }
    return ::operator new(c* kGranule);
  }
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = gFree[c];
    gFree[c] = b;
    return;
  }
  ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

}  // namespace engine
