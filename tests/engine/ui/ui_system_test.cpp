/*
 * Drives the UI system with mouse, touch and queued widget events over a small tree of overlapping
 * widgets. Input is injected first and takes effect when a frame runs; the system then finds the
 * widget and calls its pointer handlers and, for a click, its button. Recorders and button
 * listeners write to one shared log, so most tests compare the exact order of events. The hit
 * tests ask the system directly, without a frame.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"
#include "support/alloc_counter.h"

namespace engine {
namespace {

// Writes "down Name", "up Name", "exit Name" and "click Name" into a shared log.
struct Recorder : Behaviour {
  // Has to be set before the first event, because the handlers use it unchecked. The fixture sets
  // it as it adds the component.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEvent&) override { log->push_back("down " + gameObject()->Name()); }
  void OnPointerUp(const PointerEvent&) override { log->push_back("up " + gameObject()->Name()); }
  void OnPointerExit(const PointerEvent&) override { log->push_back("exit " + gameObject()->Name()); }
};

// Canvas
//   Back     (0..1080 x 0..1920, a plain image: no receiver)
//   Shop     (panel at 540,960, 600 x 600)
//     Ticket (button at 540,960, 200 x 100) with a Label child at 510,960, 60 x 40
//   Over     (button at 640,960, 200 x 100, overlapping Ticket's right half; created after it)
class UISystemTest : public ::testing::Test {
 protected:
  // Creation order matters: Over comes after Shop's subtree, so it wins where they overlap. Label
  // gets neither Recorder nor Button, so a press on it has to find its way up to Ticket. Build
  // runs once the whole tree stands.
  UISystemTest() {
    canvas = scene.CreateObject("Canvas");
    back = Widget("Back", canvas, 540, 960, 1080, 1920);
    shop = Widget("Shop", canvas, 540, 960, 600, 600);
    ticket = Widget("Ticket", shop, 540, 960, 200, 100);
    label = Widget("Label", ticket, 510, 960, 60, 40);
    over = Widget("Over", canvas, 640, 960, 200, 100);
    for (GameObject* b : {ticket, over}) {
      b->AddComponent<Recorder>()->log = &log;
      // b is captured by value, since the loop variable is gone by the time a click runs the
      // listener.
      b->AddComponent<Button>()->AddListener([this, b] { log.push_back("click " + b->Name()); });
    }
    scene.Build();
  }
  GameObject* Widget(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* r = o->AddComponent<UIRect>();
    r->x = x;
    r->y = y;
    r->width = w;
    r->height = h;
    return o;
  }
  Input& In() { return scene.GetInput(); }
  void Frame() { scene.Frame(1.0f / 60.0f); }
  // A button of 1 presses, 0 releases and -1 leaves the button as it was. Position and button go
  // in before the one frame, so a press or release happens at the new point.
  void MouseAt(float x, float y, int button = -1) {
    In().InjectMousePosition({x, y});
    if (button >= 0) In().InjectMouseButton(0, button == 1);
    Frame();
  }
  GameObject* Hit(float x, float y) { return scene.GetUI().HitTest({x, y}, scene); }

  Scene scene;
  std::vector<std::string> log;
  GameObject *canvas, *back, *shop, *ticket, *label, *over;
};

using Log = std::vector<std::string>;

TEST_F(UISystemTest, HitTestTakesTheTopmostActiveRaycastTarget) {
  // Ticket covers x 440 to 640, Label 480 to 540 and Over 540 to 740. So 460 is on Ticket alone,
  // while 600 is on both buttons and goes to Over. The point 740,1010 is Over's exact corner; if
  // edges were outside, Shop behind it would answer.
  EXPECT_EQ(Hit(460, 960), ticket);
  EXPECT_EQ(Hit(500, 960), label);  // a child is drawn over its parent
  EXPECT_EQ(Hit(600, 960), over);   // later in the walk than the ticket
  EXPECT_EQ(Hit(740, 1010), over);  // edges are inside
  EXPECT_EQ(Hit(300, 960), shop);
  EXPECT_EQ(Hit(10, 10), back);
  EXPECT_EQ(Hit(-1, 10), nullptr);

  // The label no longer stops the hit, so the search goes on to the parent under it.
  label->GetComponent<UIRect>()->raycastTarget = false;
  EXPECT_EQ(Hit(500, 960), ticket);
  shop->SetActive(false);  // a hidden panel hides its subtree
  EXPECT_EQ(Hit(460, 960), back);
  EXPECT_EQ(Hit(300, 960), back);
  over->SetActive(false);
  EXPECT_EQ(Hit(600, 960), back);
  shop->SetActive(true);
  // Over is still hidden, and showing Shop again brings back its child Ticket, which reaches to x
  // 640.
  EXPECT_EQ(Hit(600, 960), ticket);
}

// One gesture and the log it must give, shared by the mouse and touch tests. A path needs at least
// two points: with one, the first-point branch wins and nothing is released.
struct PointerCase {
  const char* name;
  std::vector<Vec3> path;  // press at the first point, held over the middle ones, released at the last
  Log want;
};

class UIPointerPath : public UISystemTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(UIPointerPath, MouseEventsAndClicks) {
  const auto& path = GetParam().path;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A three-point path gives 1, -1, 0: press, hold, release.
    const int button = i == 0 ? 1 : (i + 1 == path.size() ? 0 : -1);
    MouseAt(path[i].x, path[i].y, button);
  }
  // One more frame without new input must add nothing to the log.
  Frame();
  EXPECT_EQ(log, GetParam().want);
  EXPECT_EQ(scene.GetUI().Pressed(), nullptr);
}

TEST_P(UIPointerPath, TouchEventsAndClicks) {
  const auto& path = GetParam().path;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A two-point path has no Moved step, so the release itself arrives at a new place. When that
    // is off the widget, the exit must still come before the up.
    const TouchPhase phase =
        i == 0 ? TouchPhase::Began : (i + 1 == path.size() ? TouchPhase::Ended : TouchPhase::Moved);
    In().InjectTouch(4, phase, path[i]);
    Frame();
  }
  Frame();
  EXPECT_EQ(log, GetParam().want);
}

// A press belongs to the widget that took it: exit is sent once, at the first leave, up goes to
// that same widget wherever the release lands, and a click needs the release to be back on it. At
// 600,960 the pointer is still inside Ticket's rectangle, but Over is on top, so Ticket counts as
// left. A press at 10,10 hits Back, which has no receiver, so moving onto Ticket afterwards starts
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, UIPointerPath,
    ::testing::Values(PointerCase{"ReleasedOnThePressedWidget",
                                  {{460, 960}, {470, 970}, {460, 960}},
                                  {"down Ticket", "up Ticket", "click Ticket"}},
                      PointerCase{"LabelPressesItsButton",
                                  {{500, 960}, {460, 960}},
                                  {"down Ticket", "up Ticket", "click Ticket"}},
                      PointerCase{"LeavesOnceThenReleasedElsewhere",
                                  {{460, 960}, {900, 100}, {910, 110}, {920, 120}},
                                  {"down Ticket", "exit Ticket", "up Ticket"}},
                      PointerCase{"LeavesAndComesBack",
                                  {{460, 960}, {900, 100}, {460, 960}, {460, 960}},
                                  {"down Ticket", "exit Ticket", "up Ticket", "click Ticket"}},
                      PointerCase{"MovesOntoAWidgetAbove",
                                  {{460, 960}, {600, 960}, {600, 960}},
                                  {"down Ticket", "exit Ticket", "up Ticket"}},
                      PointerCase{"PressedOnNothing", {{10, 10}, {460, 960}, {460, 960}}, {}},
                      PointerCase{"ReleasedOnAnotherWidget",
                                  {{600, 960}, {460, 960}},
                                  {"down Over", "exit Over", "up Over"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UISystemTest, ANonInteractableButtonGetsEventsButNoClick) {
  // Button::Click ignores this flag, so the pointer path has to check it before clicking.
  ticket->GetComponent<Button>()->interactable = false;
  MouseAt(460, 960, 1);
  MouseAt(460, 960, 0);
  EXPECT_EQ(log, (Log{"down Ticket", "up Ticket"}));
}

TEST_F(UISystemTest, ACanceledTouchEndsThePressWithoutAClick) {
  In().InjectTouch(0, TouchPhase::Began, {460, 960});
  Frame();
  // Canceled at the pressed point, where an Ended touch would have clicked.
  In().InjectTouch(0, TouchPhase::Canceled, {460, 960});
  Frame();
  EXPECT_EQ(log, (Log{"down Ticket", "up Ticket"}));
}

TEST_F(UISystemTest, AWidgetHiddenWhilePressedGetsNothingMore) {
  MouseAt(460, 960, 1);
  // Hiding the parent is enough to drop the press: the later move sends no exit and the release no
  // up or click.
  shop->SetActive(false);
  MouseAt(470, 960);
  MouseAt(460, 960, 0);
  EXPECT_EQ(log, (Log{"down Ticket"}));
  EXPECT_EQ(scene.GetUI().Pressed(), nullptr);
}

TEST_F(UISystemTest, QueuedWidgetEventsActThroughTheSameHandlersInTheNextInputPhase) {
  UISystem& ui = scene.GetUI();
  ui.QueuePointerDown(label);
  EXPECT_EQ(ui.Pressed(), nullptr) << "nothing happens before the frame";
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(ui.Pressed(), ticket);
  // These eight events run in order within one frame. The first releases the press held since the
  // last frame, so it clicks.
  ui.QueuePointerUp(ticket);
  ui.QueuePointerDown(ticket);
  ui.QueuePointerExit(ticket);
  // Ticket has already been left, so a second exit adds no line.
  ui.QueuePointerExit(ticket);
  ui.QueuePointerUp(over);    // released elsewhere: no click
  ui.QueuePointerUp(ticket);  // nothing pressed any more
  ui.QueuePointerDown(over);
  ui.QueuePointerUp(ticket);  // released elsewhere without a move first: it left all the same
  Frame();
  shop->SetActive(false);
  ui.QueuePointerDown(ticket);  // a hidden control cannot be pressed
  Frame();
  EXPECT_EQ(ui.Pressed(), nullptr);
  ui.QueuePointerUp(ticket);
  Frame();
  EXPECT_EQ(log, (Log{"down Ticket", "up Ticket", "click Ticket", "down Ticket", "exit Ticket", "up Ticket",
                      "down Over", "exit Over", "up Over"}));
}

TEST_F(UISystemTest, PressReleaseAndHoldDoNotAllocate) {
  int events = 0;
  // Counts instead of logging, because building log strings could allocate inside the measured
  // code.
  struct Counter : Behaviour {
    int* n = nullptr;
    void OnPointerDown(const PointerEvent&) override { ++*n; }
    void OnPointerUp(const PointerEvent&) override { ++*n; }
    void OnPointerExit(const PointerEvent&) override { ++*n; }
  };
  GameObject* quiet = Widget("Quiet", canvas, 100, 100, 50, 50);
  quiet->AddComponent<Counter>()->n = &events;
  UISystem& ui = scene.GetUI();
  // Calls BeginFrame and Dispatch directly, so only input and UI work is measured. BeginFrame must
  // come between the injection and Dispatch for the new state to be seen. No warm-up round runs
  // first, so even the first press may not allocate.
  EXPECT_EQ(testsupport::AllocationsDuring([&] {
              for (int round = 0; round < 3; ++round) {
                In().InjectMousePosition({100, 100});
                In().InjectMouseButton(0, true);
                In().BeginFrame();
                ui.Dispatch(scene);
                In().InjectMousePosition({300, 300});
                In().BeginFrame();
                ui.Dispatch(scene);
                In().InjectMouseButton(0, false);
                In().BeginFrame();
                ui.Dispatch(scene);
              }
            }),
            0u);
  // Quiet spans 75 to 125 both ways, so 300,300 is outside it. Each round gives a down, an exit
  // and an up: 3 rounds make 9.
  EXPECT_EQ(events, 9);
}

}  // namespace
}  // namespace engine
