#pragma once

#include <cstddef>

namespace testsupport {

// Number of calls to the global operator new since the program started (this test binary
// replaces the global allocation functions to count them).
std::size_t AllocationCount();

}  // namespace testsupport
