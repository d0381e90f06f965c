/*
 * Plays a one-second particle system frame by frame and counts how long it keeps playing under
 * time scales, restarts, looping and activation changes.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/frame.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    obj = scene.CreateObject("Burst");
    particles = obj->AddComponent<ParticleSystem>();
    particles->duration = 1.0f;
  }
  // Returns at most `limit`, which is what a system that never stops gives.
  int FramesUntilDone(int limit = 1000) {
    int n = 0;
    while (particles->IsPlaying() && n < limit) {
      scene.Frame(kFrame);
      ++n;
    }
    return n;
  }

  Scene scene;
  GameObject* obj;
  ParticleSystem* particles;
};

struct ScaleCase {
  float scale;
  int frames;  // until it stops; 1000 means never
};

class ParticleTiming : public ParticleSystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ParticleTiming, RunsInGameTime) {
  scene.Build();
  scene.GetClock().SetTimeScale(GetParam().scale);
  particles->Play();
  EXPECT_EQ(FramesUntilDone(), GetParam().frames);
}

// Scale 2 spends the 1 s duration in 30 frames instead of 60; scale 0 never advances it, so the
// count ends at the limit.
INSTANTIATE_TEST_SUITE_P(Scales, ParticleTiming,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{2.0f, 30}, ScaleCase{0.0f, 1000}));

TEST_F(ParticleSystemTest, RestartLoopAndStop) {
  scene.Build();
  particles->Play();
  for (int i = 0; i < 45; ++i) scene.Frame(kFrame);
  particles->Play();
  // The second Play starts the full duration again; had it been ignored, only 15 of the 60 frames
  // would be left.
  EXPECT_EQ(FramesUntilDone(), 60);

  particles->loop = true;
  particles->Play();
  EXPECT_EQ(FramesUntilDone(300), 300);
  particles->Stop();
  EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleSystemTest, FollowsItsObjectsActivation) {
  particles->playOnAwake = true;
  // Switched off before Build, so that playOnAwake has no active object to start on.
  obj->SetActive(false);
  scene.Build();
  EXPECT_FALSE(particles->IsPlaying());
  particles->Play();
  EXPECT_FALSE(particles->IsPlaying()) << "an inactive system does not play";
  obj->SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
  obj->SetActive(false);
  EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace
}  // namespace engine
