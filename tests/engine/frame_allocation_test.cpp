#include <gtest/gtest.h>

#include "engine/register_engine_types.h"
#include "engine/scene/scene.h"
#include "support/alloc_counter.h"
#include "support/idle_scene.h"

namespace {

// A running scene reaches the system allocator in its first frames only (tables and contact
// lists grow to their working size); after that a frame allocates nothing.
TEST(FrameAllocation, RunningSceneAllocatesNothingAfterItsFirstFrames) {
  engine::Scene scene;
  testsupport::BuildIdleScene(scene, /*walking=*/true);
  scene.Build();
  for (int i = 0; i < 120; ++i) scene.Frame(1.0f / 60.0f);
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 600; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
}

}  // namespace
