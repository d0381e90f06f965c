#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Probe : Behaviour {};

Routine Counter(int& n, float wait) {
  for (;;) {
    ++n;
    co_await WaitSeconds(wait);
  }
}

TEST(Scheduler, WaitSecondsFollowsTimeScale) {
  Scene scene;
  auto* b = scene.CreateObject("o")->AddComponent<Probe>();
  scene.Build();
  int n = 0;
  b->StartRoutine(Counter(n, 1.0f));
  EXPECT_EQ(n, 1);
  for (int i = 0; i < 59; ++i) scene.Frame(1.0f / 60);
  EXPECT_EQ(n, 1);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace engine
