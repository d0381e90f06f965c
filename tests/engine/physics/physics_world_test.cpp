#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/alloc_counter.h"
#include "support/frame.h"

namespace engine {
namespace {

// Writes "<frame> <label>+<other>" on enter and "<frame> <label>-<other>" on leave.
struct Recorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string label;
  void OnTriggerEnter2D(Collider2D* other) override { Write('+', other); }
  void OnTriggerExit2D(Collider2D* other) override { Write('-', other); }
  void Write(char sign, Collider2D* other) {
    log->push_back(std::to_string(GetScene().GetClock().FrameCount()) + " " + label + sign +
                   other->gameObject()->Name());
  }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  GameObject* Circle(const std::string& name, float x, float y, float radius, bool trigger) {
    GameObject* o = scene.CreateObject(name);
    o->SetPosition({x, y, 0.0f});
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
  }
  GameObject* Box(const std::string& name, float x, float y, float z, bool trigger = false) {
    GameObject* o = scene.CreateObject(name);
    o->SetPosition({x, y, z});
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = {1.0f, 1.0f, 0.0f};
    c->isTrigger = trigger;
    return o;
  }
  Recorder* Record(GameObject* o, std::string label = {}) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    r->label = label.empty() ? o->Name() : std::move(label);
    return r;
  }
  std::vector<std::string> Frame() {
    log.clear();
    scene.Frame(kFrame);
    return log;
  }
  static void MoveX(GameObject* o, float x) { o->SetPosition({x, o->Position().y, o->Position().z}); }
  PhysicsWorld& World() { return scene.GetPhysics(); }

  Scene scene;
  std::vector<std::string> log;
  using Log = std::vector<std::string>;
};

TEST_F(PhysicsWorldTest, MovingColliderEntersAndLeavesOnTheFramesItOverlaps) {
  GameObject* range = Circle("range", 0.0f, 0.0f, 1.0f, true);
  Record(range, "a");
  Record(range, "b");  // every behaviour on the trigger's object hears it
  GameObject* enemy = Circle("enemy", 3.0f, 0.0f, 0.5f, false);
  scene.Build();

  EXPECT_EQ(Frame(), Log{});
  MoveX(enemy, 1.5f);  // touching
  EXPECT_EQ(Frame(), (Log{"2 a+enemy", "2 b+enemy"}));
  MoveX(enemy, 0.2f);
  EXPECT_EQ(Frame(), Log{});
  MoveX(enemy, 1.6f);
  EXPECT_EQ(Frame(), (Log{"4 a-enemy", "4 b-enemy"}));
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(World().ContactCount(), 0u);
}

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerOnTwoObjectsRaiseEvents) {
  GameObject* a = Circle("a", 0.0f, 0.0f, 1.0f, true);
  GameObject* b = Circle("b", 0.5f, 0.0f, 1.0f, true);
  GameObject* solid1 = Circle("solid1", 10.0f, 0.0f, 1.0f, false);
  GameObject* solid2 = Circle("solid2", 10.5f, 0.0f, 1.0f, false);
  // A trigger and a solid on one object never pair.
  GameObject* self = Circle("self", 20.0f, 0.0f, 1.0f, true);
  self->AddComponent<CircleCollider2D>();
  for (GameObject* o : {a, b, solid1, solid2, self}) Record(o);
  scene.Build();

  // Two triggers: each side gets its own event.
  EXPECT_EQ(Frame(), (Log{"1 a+b", "1 b+a"}));
  EXPECT_EQ(World().ContactCount(), 2u);
}

TEST_F(PhysicsWorldTest, LeavesComeBeforeEntersEachInCreationOrder) {
  GameObject* t1 = Circle("t1", -2.0f, 0.0f, 0.5f, true);
  GameObject* a = Circle("a", 0.0f, 0.0f, 2.0f, false);
  GameObject* t2 = Circle("t2", 2.0f, 0.0f, 0.5f, true);
  GameObject* b = Circle("b", 0.0f, 0.0f, 2.0f, false);
  Record(t2);
  Record(t1);
  scene.Build();

  EXPECT_EQ(Frame(), (Log{"1 t1+a", "1 t1+b", "1 t2+a", "1 t2+b"}));
  MoveX(a, 50.0f);
  // A new life of `b` between two steps: it left and came back.
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_EQ(Frame(), (Log{"2 t1-a", "2 t1-b", "2 t2-a", "2 t2-b", "2 t1+b", "2 t2+b"}));
}

TEST_F(PhysicsWorldTest, BecomingInactiveCountsAsLeaving) {
  GameObject* range = Circle("range", 0.0f, 0.0f, 1.0f, true);
  Record(range);
  GameObject* enemy = Circle("enemy", 0.0f, 0.0f, 0.5f, false);
  GameObject* other = Circle("other", 0.5f, 0.0f, 0.5f, false);
  scene.Build();
  ASSERT_EQ(Frame(), (Log{"1 range+enemy", "1 range+other"}));

  enemy->SetActive(false);
  EXPECT_EQ(Frame(), Log{"2 range-enemy"});
  EXPECT_EQ(Frame(), Log{});

  other->GetComponent<Collider2D>()->enabled = false;
  EXPECT_EQ(Frame(), Log{"4 range-other"});
  other->GetComponent<Collider2D>()->enabled = true;
  enemy->SetActive(true);
  EXPECT_EQ(Frame(), (Log{"5 range+enemy", "5 range+other"}));

  // The trigger's own object going inactive: its behaviours still hear the leaves.
  range->SetActive(false);
  EXPECT_EQ(Frame(), (Log{"6 range-enemy", "6 range-other"}));
  EXPECT_EQ(Frame(), Log{});
}

// The step reads again only what changed since the last one; every kind of change must be seen.
TEST_F(PhysicsWorldTest, MovesThroughTheHierarchyAndShapeEditsAreSeen) {
  GameObject* board = scene.CreateObject("board");
  GameObject* tile = scene.CreateObject("tile", board);
  GameObject* range = scene.CreateObject("range", tile);
  auto* area = range->AddComponent<CircleCollider2D>();
  area->radius = 1.0f;
  area->isTrigger = true;
  Record(range);
  GameObject* enemy = Circle("enemy", 3.0f, 0.0f, 0.5f, false);
  GameObject* holder = scene.CreateObject("holder");
  holder->SetPosition({20.0f, 0.0f, 0.0f});
  scene.Build();
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(Frame(), Log{});  // nothing changed: still nothing

  board->SetLocalPosition({2.0f, 0.0f, 0.0f});  // the grandparent moves the range onto the enemy
  EXPECT_EQ(Frame(), Log{"3 range+enemy"});
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(World().ContactCount(), 1u);    // kept over a step that changed nothing
  tile->SetLocalScale({0.4f, 0.4f, 1.0f});  // the parent's scale shrinks the radius to 0.4
  EXPECT_EQ(Frame(), Log{"5 range-enemy"});
  area->radius = 3.0f;  // 1.2 after the scale
  EXPECT_EQ(Frame(), Log{"6 range+enemy"});
  area->offset = {-4.0f, 0.0f, 0.0f};  // the centre moves 1.6 to the left
  EXPECT_EQ(Frame(), Log{"7 range-enemy"});
  area->offset = {};
  EXPECT_EQ(Frame(), Log{"8 range+enemy"});
  area->isTrigger = false;  // two solids: the contact ends
  EXPECT_EQ(Frame(), Log{"9 range-enemy"});
  area->isTrigger = true;
  EXPECT_EQ(Frame(), Log{"10 range+enemy"});
  tile->SetParent(holder);  // keeps its local place, now 20 to the right
  EXPECT_EQ(Frame(), Log{"11 range-enemy"});
  tile->SetParent(board);
  EXPECT_EQ(Frame(), Log{"12 range+enemy"});
  // A whole subtree off and on again between two steps: a new life, so it leaves and comes back.
  board->SetActive(false);
  board->SetActive(true);
  EXPECT_EQ(Frame(), (Log{"13 range-enemy", "13 range+enemy"}));
  // Off, moved away and back, on again: also a new life, though nothing ends up elsewhere.
  enemy->SetActive(false);
  MoveX(enemy, 50.0f);
  MoveX(enemy, 3.0f);
  enemy->SetActive(true);
  EXPECT_EQ(Frame(), (Log{"14 range-enemy", "14 range+enemy"}));
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(PhysicsWorldTest, CollidersAddedAfterTheBuildAndShapesWithoutPlaceAreHandled) {
  GameObject* range = Circle("range", 0.0f, 0.0f, 1.0f, true);
  Record(range);
  GameObject* lost = Circle("lost", 0.0f, 0.0f, 1.0f, false);
  Circle("enemy", 0.5f, 0.0f, 0.5f, false);
  scene.Build();
  EXPECT_EQ(Frame(), (Log{"1 range+lost", "1 range+enemy"}));

  // A NaN position touches nothing and must not upset the others' search.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  lost->SetPosition({nan, 0.0f, 0.0f});
  EXPECT_EQ(Frame(), Log{"2 range-lost"});
  GameObject* late = scene.CreateObject("late");
  late->SetPosition({-0.5f, 0.0f, 0.0f});
  late->AddComponent<CircleCollider2D>()->radius = 0.2f;
  scene.SetUpCreatedSince(scene.ObjectCount() - 1);
  EXPECT_EQ(Frame(), Log{"3 range+late"});
  EXPECT_EQ(Frame(), Log{});
  lost->SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Frame(), Log{"5 range+lost"});
  EXPECT_EQ(World().ContactCount(), 3u);
}

// Deactivates the other collider's object and its own, and moves another object, from inside its callback.
struct Meddler : Recorder {
  GameObject* moveAway = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override {
    Recorder::OnTriggerEnter2D(other);
    other->gameObject()->SetActive(false);
    moveAway->SetPosition({50.0f, 0.0f, 0.0f});
    gameObject()->SetActive(false);
  }
};

TEST_F(PhysicsWorldTest, CallbacksMayChangeTheSceneAndSeeTheStepAsASnapshot) {
  GameObject* t1 = Circle("t1", 0.0f, 0.0f, 1.0f, true);
  GameObject* t2 = Circle("t2", 5.0f, 0.0f, 1.0f, true);
  Circle("enemy", 2.5f, 0.0f, 2.0f, false);
  auto* meddler = t1->AddComponent<Meddler>();
  meddler->log = &log;
  meddler->label = "t1";
  meddler->moveAway = t2;
  Record(t2);
  scene.Build();

  // t1 hides the enemy before t2 hears of it; t2's enter belongs to the same step and still comes.
  EXPECT_EQ(Frame(), (Log{"1 t1+enemy", "1 t2+enemy"}));
  EXPECT_EQ(Frame(), (Log{"2 t1-enemy", "2 t2-enemy"}));
  EXPECT_EQ(Frame(), Log{});
}

struct Counter : Behaviour {
  int enters = 0;
  int leaves = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnTriggerExit2D(Collider2D*) override { ++leaves; }
};

TEST_F(PhysicsWorldTest, StepsDoNotAllocateOnceRunning) {
  std::array<Counter*, 4> ranges{};
  for (int i = 0; i < 4; ++i) {
    GameObject* r = Circle("range", static_cast<float>(i) * 3.0f, 0.0f, 1.0f, true);
    ranges[i] = r->AddComponent<Counter>();
    // The ranges hear layer 0 only: movers switched to layer 3 go dormant and come back.
    r->GetComponent<Collider2D>()->contactLayers = 1;
  }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 30; ++i)
    movers.push_back(Circle("mover", 0.0f, static_cast<float>(i % 3) * 0.3f, 0.2f, false));
  scene.Build();

  auto step = [&](int frame) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const int k = static_cast<int>(i);
      const float x = static_cast<float>((frame * 7 + k * 13) % 120) * 0.1f - 1.0f;
      MoveX(movers[i], x);
      movers[i]->SetActive((frame + k) % 17 != 0);
      movers[i]->SetLayer((frame / 10 + k) % 4 == 0 ? 3 : 0);
    }
    World().Step();
  };
  for (int f = 0; f < 5; ++f) step(f);
  EXPECT_EQ(testsupport::AllocationsDuring([&] {
              for (int f = 5; f < 200; ++f) step(f);
            }),
            0u);
  EXPECT_GT(ranges[1]->enters, 50);
  EXPECT_GT(ranges[1]->leaves, 50);
}

class PointQuery : public PhysicsWorldTest {};

TEST_F(PointQuery, NearestTheCameraWinsThenTheOneCreatedLast) {
  GameObject* tile = Box("tile", 0.0f, 0.0f, 0.0f);
  GameObject* piece = Box("piece", 0.0f, 0.0f, -2.0f);
  // Created before its tile: z still decides.
  GameObject* piece2 = Box("piece2", 5.0f, 0.0f, -2.0f);
  Box("tile2", 5.0f, 0.0f, 0.0f);
  // Equal z: the later one.
  Box("first", 10.0f, 0.0f, 0.0f);
  GameObject* second = Box("second", 10.2f, 0.0f, 0.0f);
  // Triggers are never found.
  Box("range", 0.0f, 0.0f, -5.0f, true);
  scene.Build();

  EXPECT_EQ(World().OverlapPoint(0.1f, 0.1f)->gameObject(), piece);
  EXPECT_EQ(World().OverlapPoint(5.0f, 0.0f)->gameObject(), piece2);
  EXPECT_EQ(World().OverlapPoint(10.1f, 0.0f)->gameObject(), second);
  EXPECT_EQ(World().OverlapPoint(0.5f, -0.5f)->gameObject(), piece);  // on the edge
  EXPECT_EQ(World().OverlapPoint(0.6f, 0.0f), nullptr);

  piece->SetActive(false);
  EXPECT_EQ(World().OverlapPoint(0.1f, 0.1f)->gameObject(), tile);
  tile->GetComponent<Collider2D>()->enabled = false;
  EXPECT_EQ(World().OverlapPoint(0.1f, 0.1f), nullptr);
}

TEST_F(PointQuery, ReadsPositionsWrittenSinceTheLastStep) {
  GameObject* piece = Box("piece", 0.0f, 0.0f, 0.0f);
  scene.Build();
  scene.Frame(kFrame);
  piece->SetPosition({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(World().OverlapPoint(0.0f, 0.0f), nullptr);
  EXPECT_EQ(World().OverlapPoint(3.0f, 0.0f)->gameObject(), piece);
}

class CircleQuery : public PhysicsWorldTest {
 protected:
  static constexpr int kEnemyLayer = 8;
  static constexpr int kEnemyMask = 1 << kEnemyLayer;
  GameObject* Enemy(const std::string& name, float x, bool trigger = false) {
    GameObject* o = Circle(name, x, 0.0f, 0.5f, trigger);
    o->SetLayer(kEnemyLayer);
    return o;
  }
  std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c ? c->gameObject()->Name() : "null");
    return names;
  }
};

TEST_F(CircleQuery, FindsEveryActiveColliderOnTheMaskedLayersInCreationOrder) {
  Enemy("far", 5.0f);
  Enemy("touching", 2.5f);  // 2 + 0.5 away
  Enemy("inside", 0.5f, true);
  Circle("piece", 0.0f, 0.0f, 0.5f, false);  // layer 0
  Enemy("hidden", 0.0f)->SetActive(false);
  Box("box", 2.4f, 0.0f, 0.0f)->SetLayer(kEnemyLayer);  // its near edge at x = 1.9
  scene.Build();

  std::vector<Collider2D*> found{nullptr};
  World().OverlapCircleAll(0.0f, 0.0f, 2.0f, kEnemyMask, found);
  EXPECT_EQ(Names(found), (Log{"null", "touching", "inside", "box"}));  // appends

  found.clear();
  World().OverlapCircleAll(0.0f, 0.0f, 2.0f, PhysicsWorld::kAllLayers, found);
  EXPECT_EQ(Names(found), (Log{"touching", "inside", "piece", "box"}));

  found.clear();
  World().OverlapCircleAll(0.0f, 0.0f, 2.0f, 1 << 9, found);
  EXPECT_TRUE(found.empty());

  std::array<Collider2D*, 2> buffer{};
  EXPECT_EQ(World().OverlapCircleNonAlloc(0.0f, 0.0f, 2.0f, kEnemyMask, buffer), 2);
  EXPECT_EQ(Names({buffer.begin(), buffer.end()}), (Log{"touching", "inside"}));
}

}  // namespace
}  // namespace engine
