/*
 * Checks that a trigger keeps an animator animating for its clip length in scaled game time, and
 * that it can be set again afterwards.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(Animator, TriggerRunsForTheClipLengthInGameTime) {
  Scene scene;
  auto* anim = scene.CreateObject("Effect")->AddComponent<Animator>();
  anim->_clipLength = 0.5f;
  scene.Build();
  EXPECT_FALSE(anim->IsAnimating());

  scene.GetClock().SetTimeScale(2.0f);
  anim->SetTrigger("OnEffect");
  EXPECT_EQ(anim->lastTrigger, "OnEffect");
  EXPECT_EQ(anim->triggerCount, 1);
  int frames = 0;
  // Each frame adds 2/60 s of game time, so 0.5 s takes 15 frames; the cap keeps a failure from
  // hanging.
  while (anim->IsAnimating() && frames < 100) {
    scene.Frame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 15);
  anim->SetTrigger("OnEffect");
  EXPECT_EQ(anim->triggerCount, 2);
  EXPECT_TRUE(anim->IsAnimating());
}

}  // namespace
}  // namespace engine
