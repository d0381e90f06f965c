#pragma once

#include <cstddef>

namespace testsupport {

// Number of calls to the global operator new since the program started (this test binary
// replaces the global allocation functions to count them).
std::size_t AllocationCount();

// How many allocations `fn()` made.
template <class F>
std::size_t AllocationsDuring(F&& fn) {
  const std::size_t before = AllocationCount();
  fn();
  return AllocationCount() - before;
}

}  // namespace testsupport
