/*
 * Checks how injected mouse and touch events turn into the state seen in each frame. Events wait
 * until BeginFrame, which takes in as many as one frame can show; the getters then answer for that
 * frame. One button or finger shows a single press or release per frame, and what follows it waits
 * for a later one. The tests therefore inject first and step frames afterwards, mostly through
 * RunMouse and RunTouch.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// What the three getters say about one button in one frame.
struct MouseFrame {
  bool down;
  bool held;
  bool up;
};

// Samples button 0 after each BeginFrame. The Input keeps its state between calls, so a test can
// inject more and go on from the same point.
std::vector<MouseFrame> RunMouse(Input& in, int frames) {
  std::vector<MouseFrame> out;
  for (int i = 0; i < frames; ++i) {
    in.BeginFrame();
    out.push_back({in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0)});
  }
  return out;
}

void ExpectFrames(const std::vector<MouseFrame>& got, const std::vector<MouseFrame>& want) {
  // A failed ASSERT leaves this helper, which keeps the loop from reading past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].down, want[i].down) << "frame " << i;
    EXPECT_EQ(got[i].held, want[i].held) << "frame " << i;
    EXPECT_EQ(got[i].up, want[i].up) << "frame " << i;
  }
}

TEST(InputMouse, DownHeldUpEachInTheirFrame) {
  Input in;
  in.InjectMouseButton(0, true);
  auto frames = RunMouse(in, 2);
  in.InjectMouseButton(0, false);
  auto after = RunMouse(in, 2);
  frames.insert(frames.end(), after.begin(), after.end());
  // The press shows as down and held together; in the release frame held is already false.
  ExpectFrames(frames,
               {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}});
}

TEST(InputMouse, DownAndUpBeforeOneFrameStillGiveTwoFrames) {
  Input in;
  in.InjectMouseButton(0, true);
  in.InjectMouseButton(0, false);
  in.InjectMouseButton(0, true);
  // Three edges need three frames. The fourth has no event left and shows the button still held
  // from the second press.
  ExpectFrames(RunMouse(in, 4),
               {{true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}});
}

TEST(InputMouse, ButtonsAreIndependentAndRepeatsChangeNothing) {
  Input in;
  in.InjectMouseButton(1, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_FALSE(in.GetMouseButton(0));
  in.InjectMouseButton(1, true);   // already held
  in.InjectMouseButton(0, false);  // already up
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButton(1));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(7));
  // Injecting it must do no harm, and asking for it afterwards gives false.
  in.InjectMouseButton(-1, true);  // unknown buttons are dropped
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(-1));
}

TEST(InputMouse, LastPositionWinsAndAnEdgeIsSeenWhereItHappened) {
  Input in;
  in.InjectMousePosition({10, 10});
  in.InjectMousePosition({20, 30});
  in.InjectMouseButton(0, true);
  in.InjectMousePosition({50, 60});  // after the press: next frame
  in.BeginFrame();
  // Both moves before the press share its frame and the later one counts. The move to (50, 60) has
  // to wait, or the press would be read at a place where it did not happen.
  EXPECT_EQ(in.MousePosition(), Vec3(20, 30));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.BeginFrame();
  EXPECT_EQ(in.MousePosition(), Vec3(50, 60));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.BeginFrame();
  EXPECT_EQ(in.MousePosition(), Vec3(50, 60));  // holds its place without events
}

// One finger's phase in each frame; "-" when there is no touch.
std::vector<std::string> RunTouch(Input& in, int frames) {
  // Indexed by the phase's value, so the order must match that of the TouchPhase enumerators.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::vector<std::string> out;
  for (int i = 0; i < frames; ++i) {
    in.BeginFrame();
    // The count is checked first, so GetTouch(0) is not asked for a touch that is not there.
    out.push_back(in.TouchCount() == 0 ? "-" : names[static_cast<int>(in.GetTouch(0).phase)]);
  }
  return out;
}

TEST(InputTouch, LifetimeFromBeganToGone) {
  Input in;
  in.InjectTouch(3, TouchPhase::Began, {100, 200});
  auto phases = RunTouch(in, 2);
  in.InjectTouch(3, TouchPhase::Moved, {110, 200});
  in.InjectTouch(3, TouchPhase::Moved, {120, 210});
  // Steps a single frame, since the position checked next belongs to it: the two moves merge and
  // leave the finger at (120, 210).
  auto more = RunTouch(in, 1);
  EXPECT_EQ(in.GetTouch(0).position, Vec3(120, 210));
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  in.InjectTouch(3, TouchPhase::Ended, {130, 220});
  // An ended touch is still listed for one frame with its last phase, and is gone in the next.
  auto last = RunTouch(in, 2);
  phases.insert(phases.end(), more.begin(), more.end());
  phases.insert(phases.end(), last.begin(), last.end());
  EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Stationary", "Moved", "Ended", "-"}));
}

TEST(InputTouch, EdgesOfOneFingerBeforeOneFrameGetFramesOfTheirOwn) {
  Input in;
  in.InjectTouch(0, TouchPhase::Began, {1, 1});
  in.InjectTouch(0, TouchPhase::Moved, {2, 2});
  in.InjectTouch(0, TouchPhase::Moved, {3, 3});
  in.InjectTouch(0, TouchPhase::Ended, {4, 4});
  in.InjectTouch(0, TouchPhase::Began, {5, 5});
  in.InjectTouch(0, TouchPhase::Canceled, {6, 6});
  std::vector<Vec3> at;
  std::vector<std::string> phases;
  for (int i = 0; i < 5; ++i) {
    // Goes one frame at a time so that the position can be read beside the phase.
    phases.push_back(RunTouch(in, 1).front());
    // The zero position fills the frame without a touch, which keeps both lists the same length.
    at.push_back(in.TouchCount() ? in.GetTouch(0).position : Vec3{});
  }
  // The moves share the end's frame, so the touch ends where it was last.
  EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Ended", "Began", "Canceled", "-"}));
  EXPECT_EQ(at[0], Vec3(1, 1));
  EXPECT_EQ(at[1], Vec3(4, 4));
  EXPECT_EQ(at[2], Vec3(5, 5));
}

TEST(InputTouch, FingersKeepTheOrderInWhichTheyBegan) {
  Input in;
  in.InjectTouch(7, TouchPhase::Began, {1, 0});
  in.InjectTouch(2, TouchPhase::Began, {2, 0});
  in.InjectTouch(9, TouchPhase::Moved, {3, 0});  // never began: ignored
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 7);
  EXPECT_EQ(in.GetTouch(1).fingerId, 2);
  in.InjectTouch(7, TouchPhase::Ended, {1, 0});
  in.InjectTouch(5, TouchPhase::Began, {4, 0});
  in.BeginFrame();
  // Finger 7 is still listed in the frame in which it ended, beside finger 2 and the new finger 5.
  EXPECT_EQ(in.TouchCount(), 3);
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 2);
  // With finger 7 gone, finger 2 moves from index 1 to 0. An index can change between frames; the
  // finger id is what identifies a touch.
  EXPECT_EQ(in.GetTouch(0).fingerId, 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(1).fingerId, 5);
}

}  // namespace
}  // namespace engine
