#include "engine/time/routine.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace engine {

namespace {

// Size-class free lists for coroutine frames. Each thread keeps its own: a scene and its
// routines live on one thread, and games on other threads (the bot's jobs) never share a list.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  FreeBlock* heads[kClasses] = {};
  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  // A thread that ends hands its pooled frames back.
  ~FreeLists() {
    for (FreeBlock*& head : heads) {
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
};
thread_local FreeLists gFreeLists;

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    FreeBlock*& head = gFreeLists.heads[c];
    if (FreeBlock* b = head) {
      head = b->next;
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
    FreeBlock*& head = gFreeLists.heads[c];
    b->next = head;
    head = b;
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
