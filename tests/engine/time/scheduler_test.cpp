/*
 * Runs coroutines on a scene frame by frame and checks in which frame, and in what order, they
 * resume. A routine runs inside StartRoutine up to its first wait; after that Scene::Frame resumes
 * it once the wait is over. Routines record their progress through references or pointers to
 * variables that the test then compares with frame counts worked out by hand. The later tests
 * cover how routines end: by handle, all at once for a behaviour, by deactivation of the object,
 * or with the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "support/frame.h"

namespace engine {
namespace {

struct Ticked : Behaviour {};

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() {
    obj = scene.CreateObject("o");
    probe = obj->AddComponent<Ticked>();
    scene.Build();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  Scene scene;
  GameObject* obj;
  Ticked* probe;
};

// Records the frame count, so the entry 0 stems from the start itself, before a frame has run.
Routine Ticker(std::vector<int>& at, const Clock& clock, float wait) {
  for (;;) {
    at.push_back(static_cast<int>(clock.FrameCount()));
    co_await WaitSeconds(wait);
  }
}

struct ScaleCase {
  float scale;
  float wait;
  std::vector<int> frames;  // frame counts at which the routine ran, over 130 frames
};

class WaitTiming : public SchedulerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitTiming, WaitSecondsCountsScaledTime) {
  scene.GetClock().SetTimeScale(GetParam().scale);
  std::vector<int> at;
  probe->StartRoutine(Ticker(at, scene.GetClock(), GetParam().wait));
  Frames(130);
  EXPECT_EQ(at, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitTiming,
                         ::testing::Values(ScaleCase{1.0f, 1.5f, {0, 90}}, ScaleCase{2.0f, 1.5f, {0, 45, 90}},
                                           ScaleCase{0.0f, 1.5f, {0}}, ScaleCase{1.0f, 1.0f, {0, 60, 120}},
                                           // A zero wait resumes in the next frame, like a one-frame wait.
                                           ScaleCase{0.0f, 0.0f, [] {
                                                       std::vector<int> v;
                                                       for (int i = 0; i <= 130; ++i) v.push_back(i);
                                                       return v;
                                                     }()}));

Routine EveryFrame(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame();
  }
}

TEST_F(SchedulerTest, NextFrameRunsWhilePausedAndStartsRunAtOnce) {
  scene.GetClock().SetTimeScale(0.0f);
  int n = 0;
  probe->StartRoutine(EveryFrame(n));
  EXPECT_EQ(n, 1);  // up to the first wait at once
  Frames(5);
  // One run at the start and one in each of the 5 frames, although scaled time stands still.
  EXPECT_EQ(n, 6);
}

// The tag is taken by value so that the coroutine keeps its own copy; callers pass temporaries
// that are gone by the time it resumes.
Routine Tagged(std::vector<std::string>& out, std::string tag, float wait) {
  co_await WaitSeconds(wait);
  out.push_back(tag);
  co_await NextFrame();
  out.push_back(tag + "'");
}

TEST_F(SchedulerTest, ResumesInStartOrder) {
  std::vector<std::string> out;
  probe->StartRoutine(Tagged(out, "c", 0.5f));
  probe->StartRoutine(Tagged(out, "a", 0.5f));
  probe->StartRoutine(Tagged(out, "b", 0.1f));
  Frames(40);
  // b is due first, near frame 6. c and a are both due near frame 30 and resume in start order,
  // then again so in the frame after.
  EXPECT_EQ(out, (std::vector<std::string>{"b", "b'", "c", "a", "c'", "a'"}));
}

Routine Starter(Ticked* p, std::vector<std::string>& out) {
  co_await NextFrame();
  out.push_back("outer");
  p->StartRoutine(Tagged(out, "inner", 0.0f));  // started during the frame: first resumes in the next one
  out.push_back("outer-after");
}

TEST_F(SchedulerTest, RoutineStartedInsideATickWaitsForTheNextFrame) {
  std::vector<std::string> out;
  probe->StartRoutine(Starter(probe, out));
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"outer", "outer-after"}));
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"outer", "outer-after", "inner"}));
}

// Where a routine is started from, during frame N: a pointer handler in the input phase (before
// the clock advances), a contact callback after the collision step, another routine, or between
// frames (frame N just ended). Wherever it is, a one-frame wait resumes in frame N + 1 and a
// 1-second wait counts from the time frame N reached, resuming in frame N + 60.
enum class StartedFrom { PointerHandler, Contact, Routine, BetweenFrames };

struct StartProbe : Behaviour {
  std::vector<std::uint64_t> oneFrame;
  std::vector<std::uint64_t> oneSecond;
  std::uint64_t startedIn = 0;

  static Routine Mark(std::vector<std::uint64_t>& at, const Clock& clock, bool nextFrame) {
    if (nextFrame) {
      co_await NextFrame();
    } else {
      co_await WaitSeconds(1.0f);
    }
    at.push_back(clock.FrameCount());
  }
  void Go() {
    StartRoutine(Mark(oneFrame, GetScene().GetClock(), true));
    StartRoutine(Mark(oneSecond, GetScene().GetClock(), false));
  }
  void OnPointerDown(const PointerEvent&) override { Go(); }
  void OnTriggerEnter2D(Collider2D*) override { Go(); }
};

// Checks before waiting: started after frame 4 with frame 5 as its goal, it waits once and calls
// Go inside frame 5. If the count is already reached, Go runs at once.
Routine StartAtFrame(StartProbe* s, std::uint64_t frame) {
  while (s->GetScene().GetClock().FrameCount() < frame) co_await NextFrame();
  s->Go();
}

class StartTiming : public ::testing::TestWithParam<StartedFrom> {};

TEST_P(StartTiming, ARoutineStartedDuringAFrameGetsNoPartOfItForFree) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  auto* rect = o->AddComponent<UIRect>();
  rect->width = rect->height = 100.0f;
  o->AddComponent<CircleCollider2D>()->isTrigger = true;
  auto* starter = o->AddComponent<StartProbe>();
  GameObject* mover = scene.CreateObject("mover");
  mover->AddComponent<CircleCollider2D>();
  // Starts away from the trigger, so that contact begins only in the Contact case, when the mover
  // is put on top of it.
  mover->SetPosition({50.0f, 0.0f, 0.0f});
  scene.Build();

  constexpr std::uint64_t kN = 5;
  // Runs frames 1 to 4; the switch then arranges the start so that it falls into frame 5 or right
  // after it.
  for (std::uint64_t i = 1; i < kN; ++i) scene.Frame(kFrame);
  switch (GetParam()) {
    case StartedFrom::PointerHandler:
      scene.GetInput().InjectMousePosition({0.0f, 0.0f, 0.0f});
      scene.GetInput().InjectMouseButton(0, true);
      break;
    case StartedFrom::Contact:
      mover->SetPosition({0.0f, 0.0f, 0.0f});
      break;
    case StartedFrom::Routine:
      starter->StartRoutine(StartAtFrame(starter, kN));
      break;
    case StartedFrom::BetweenFrames:
      break;
  }
  scene.Frame(kFrame);  // frame N
  if (GetParam() == StartedFrom::BetweenFrames) starter->Go();
  ASSERT_EQ(scene.GetClock().FrameCount(), kN);
  // 70 more frames lead to frame 75, past frame 65 in which the one-second wait is over.
  for (int i = 0; i < 70; ++i) scene.Frame(kFrame);
  EXPECT_EQ(starter->oneFrame, std::vector<std::uint64_t>{kN + 1});
  EXPECT_EQ(starter->oneSecond, std::vector<std::uint64_t>{kN + 60});
}

std::string StartName(const ::testing::TestParamInfo<StartedFrom>& p) {
  // Indexed by the enum value, so the order must match StartedFrom.
  static const char* const kNames[] = {"PointerHandler", "Contact", "Routine", "BetweenFrames"};
  return kNames[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Starts, StartTiming,
                         ::testing::Values(StartedFrom::PointerHandler, StartedFrom::Contact,
                                           StartedFrom::Routine, StartedFrom::BetweenFrames),
                         StartName);

TEST_F(SchedulerTest, StopByHandleAndStopAllAndStoppingEndedDoesNothing) {
  int a = 0;
  int b = 0;
  RoutineHandle ha = probe->StartRoutine(EveryFrame(a));
  RoutineHandle hb = probe->StartRoutine(EveryFrame(b));
  Frames(2);
  probe->StopRoutine(ha);
  EXPECT_FALSE(probe->IsRoutineRunning(ha));
  Frames(2);
  // a ran at its start and in 2 frames before it was stopped; b had 2 frames more.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  probe->StopRoutine(ha);  // already ended
  probe->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(b, 5);
  // A stale handle must not stop a later routine that reuses its slot.
  int c = 0;
  probe->StartRoutine(EveryFrame(c));
  probe->StopRoutine(hb);
  Frames(2);
  EXPECT_EQ(c, 3);
}

Routine StopsItself(Ticked* p, RoutineHandle* self, int& steps) {
  co_await NextFrame();
  ++steps;
  p->StopRoutine(*self);
  ++steps;  // the current step still finishes
  co_await NextFrame();
  ++steps;  // never reached
}

TEST_F(SchedulerTest, RoutineStoppingItselfFinishesItsStep) {
  int steps = 0;
  RoutineHandle h;
  // The routine gets the address of h because the handle exists only once StartRoutine has
  // returned. It first reads h in frame 1, when it is set.
  h = probe->StartRoutine(StopsItself(probe, &h, steps));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(probe->IsRoutineRunning(h));
  EXPECT_EQ(scene.GetScheduler().ActiveCount(), 0u);
}

Routine DeactivatesOwnObject(GameObject* o, int& steps) {
  co_await NextFrame();
  ++steps;
  o->SetActive(false);
  ++steps;
  co_await NextFrame();
  ++steps;
}

TEST_F(SchedulerTest, DeactivationEndsRoutinesOfTheObjectAndItsDescendants) {
  GameObject* child = scene.CreateObject("child", obj);
  auto* childProbe = child->AddComponent<Ticked>();
  int own = 0;
  int onChild = 0;
  probe->StartRoutine(DeactivatesOwnObject(obj, own));
  childProbe->StartRoutine(EveryFrame(onChild));
  Frames(3);
  // The step that deactivates the object still finishes, giving 2; the third increment is never
  // reached.
  EXPECT_EQ(own, 2);
  // The parent's routine was started first, so in frame 1 it deactivates the tree before the
  // child's routine would resume: the child's ran only up to its first wait.
  EXPECT_EQ(onChild, 1);
  EXPECT_EQ(scene.GetScheduler().ActiveCount(), 0u);
  // Nothing starts on an inactive object.
  int late = 0;
  // On an inactive object the body does not run even up to its first wait, and the handle is
  // unset.
  EXPECT_FALSE(childProbe->StartRoutine(EveryFrame(late)).IsSet());
  EXPECT_EQ(late, 0);
}

struct Witness {
  int* destroyed;
  ~Witness() { ++*destroyed; }
};

Routine HoldsWitness(int* destroyed) {
  // Lives in the coroutine's frame, so its destructor runs when a suspended routine is destroyed,
  // not just when one ends by itself.
  Witness w{destroyed};
  co_await WaitSeconds(100.0f);
}

TEST(SchedulerLifetime, DestroyingSuspendedRoutinesRunsTheirDestructors) {
  // Declared outside the scene's scope, since the destructors still write to it while the scene is
  // torn down.
  int destroyed = 0;
  {
    Scene scene;
    auto* p = scene.CreateObject("o")->AddComponent<Ticked>();
    scene.Build();
    p->StartRoutine(HoldsWitness(&destroyed));
    p->StartRoutine(HoldsWitness(&destroyed));
    RoutineHandle h = p->StartRoutine(HoldsWitness(&destroyed));
    p->StopRoutine(h);
    // Stopping destroys the routine at once; the other two go with the scene, giving 3.
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 3);
}

}  // namespace
}  // namespace engine
