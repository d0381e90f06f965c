/*
 * Checks that a line's readable points are bounded by its position count, and that changing the
 * count within the reserve allocates nothing.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "support/alloc_counter.h"

namespace engine {
namespace {

TEST(LineRenderer, PointsFollowTheCount) {
  LineRenderer line;
  line.SetPositionCount(4);
  for (int i = 0; i < 4; ++i) line.SetPosition(i, {static_cast<float>(i), 1.0f, -1.0f});
  EXPECT_EQ(line.PositionCount(), 4);
  EXPECT_EQ(line.GetPosition(3), Vec3(3.0f, 1.0f, -1.0f));

  // Out of range points are neither written nor read.
  line.SetPosition(4, {9.0f, 9.0f});
  line.SetPosition(-1, {9.0f, 9.0f});
  EXPECT_EQ(line.PositionCount(), 4);
  EXPECT_EQ(line.GetPosition(4), Vec3());

  line.SetPositionCount(0);
  EXPECT_EQ(line.PositionCount(), 0);
  // A negative count acts as zero, so even index 0 is then out of range and reads as a default
  // point.
  line.SetPositionCount(-3);
  EXPECT_EQ(line.PositionCount(), 0);
  EXPECT_EQ(line.GetPosition(0), Vec3());
}

TEST(LineRenderer, ResizingWithinTheReserveDoesNotAllocate) {
  // Built outside the counted lambda, so that allocations made by construction stay out of the
  // total.
  LineRenderer line;
  EXPECT_EQ(testsupport::AllocationsDuring([&] {
              for (int run = 0; run < 10; ++run) {
                line.SetPositionCount(run % 2 == 0 ? 11 : 0);
                if (line.PositionCount() > 0) line.SetPosition(10, {1.0f, 2.0f});
              }
            }),
            0u);
}

}  // namespace
}  // namespace engine
