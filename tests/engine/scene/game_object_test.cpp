/*
 * Exercises a scene's object tree through a fixture of three nested objects: activation,
 * reparenting, component lookup, world transforms and path search. Recorder components write their
 * life cycle calls to the fixture's log, so the tests compare exact call sequences. Scene::Build
 * is the turning point: before it, activation changes call nothing, and from then on they reach
 * the components at once. The last test uses scenes of its own to follow a static instance pointer
 * from one scene to the next.
 */
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "support/frame.h"

namespace engine {
namespace {

// Writes its life cycle calls to a shared log as "<call> <id>".
struct Recorder : Behaviour {
  // Null means the calls are not recorded; the log belongs to the fixture.
  std::vector<std::string>* log = nullptr;
  std::string id;
  // Created from Awake, like a pool filling itself.
  bool spawnInAwake = false;

  void Awake() override {
    Write("awake");
    if (spawnInAwake) {
      // The new Recorder gets its log and id only after AddComponent returns. This works because
      // its Awake does not run inside that call while the scene is still building; otherwise
      // "awake root+" would be missing from the log.
      auto* r = GetScene().CreateObject("spawned", gameObject())->AddComponent<Recorder>();
      r->log = log;
      r->id = id + "+";
    }
  }
  void Start() override { Write("start"); }
  void OnEnable() override { Write("enable"); }
  void OnDisable() override { Write("disable"); }
  void Write(const char* what) {
    if (log) log->push_back(std::string(what) + " " + id);
  }
};

// Has no behaviour; the lookup tests only compare its address.
struct Marker : Component {};

class GameObjectTest : public ::testing::Test {
 protected:
  GameObjectTest() {
    root = scene.CreateObject("Root");
    child = scene.CreateObject("Child", root);
    grandchild = scene.CreateObject("Grandchild", child);
  }
  // Fills in log and id before handing the component over, because on a scene already built
  // AddComponent runs Awake and Start before it returns. The object owns the Recorder afterwards,
  // so the returned pointer is only borrowed.
  Recorder* Record(GameObject* o, std::string id) {
    auto r = std::make_unique<Recorder>();
    r->log = &log;
    r->id = std::move(id);
    return static_cast<Recorder*>(o->AddComponent(std::move(r)));
  }
  Scene scene;
  std::vector<std::string> log;
  GameObject* root;
  GameObject* child;
  GameObject* grandchild;
};

TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
  root->SetActive(false);
  // SetActive changes the object's own flag only; children keep theirs and turn inactive through
  // the ancestor.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());

  // A child switched off while its parent is off stays off when the parent returns.
  child->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(root->ActiveInHierarchy());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());

  child->SetActive(true);
  // The grandchild's own flag was never touched, so it returns as soon as the whole chain above it
  // is on.
  EXPECT_TRUE(grandchild->ActiveInHierarchy());

  // Objects created under an inactive parent start inactive in the hierarchy.
  child->SetActive(false);
  GameObject* late = scene.CreateObject("Late", grandchild);
  EXPECT_TRUE(late->ActiveSelf());
  EXPECT_FALSE(late->ActiveInHierarchy());
}

TEST_F(GameObjectTest, SetParentTakesTheNewParentsActivation) {
  GameObject* off = scene.CreateObject("Off");
  off->SetActive(false);
  child->SetParent(off);
  // The grandchild follows although only its parent was moved.
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  EXPECT_EQ(root->Children().size(), 0u);
  EXPECT_EQ(off->Children(), std::vector<GameObject*>{child});
  EXPECT_EQ(child->Path(), "/Off/Child");

  // A null parent makes the object a root again, placed after the existing ones.
  child->SetParent(nullptr);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{root, off, child}));
}

TEST_F(GameObjectTest, EnableAndDisableCallbacksOnlyAfterAwake) {
  Record(root, "root");
  Record(grandchild, "grandchild");
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(log.empty()) << "objects not yet awoken get no activation calls";

  scene.Build();
  // Drops the awake and start lines that Build wrote, leaving only activation calls to compare.
  log.clear();
  const auto generation = grandchild->Generation();
  child->SetActive(false);
  // No "disable child" is expected either, since `child` carries no Recorder.
  root->SetActive(false);  // the grandchild is already off: no second call
  EXPECT_EQ(log, (std::vector<std::string>{"disable grandchild", "disable root"}));
  log.clear();
  // Only root is enabled here: the child's own flag is still off, so the grandchild waits for the
  // next line.
  root->SetActive(true);
  child->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"enable root", "enable grandchild"}));
  // Generation moves by one when the object goes inactive and by one when it returns. The calls on
  // root in between add nothing, as the grandchild's state didn't change then.
  EXPECT_EQ(grandchild->Generation(), generation + 2) << "one life ended, one began";
}

// Counts one tick when started and one for each frame it is resumed in. The counter is held by
// reference, so it must outlive every resume.
Routine Count(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(GameObjectTest, DeactivatingEndsRoutinesOfTheSubtree) {
  Recorder* near = Record(child, "child");
  Recorder* deep = Record(grandchild, "grandchild");
  Recorder* other = Record(scene.CreateObject("Other"), "other");
  scene.Build();
  int nearTicks = 0;
  int deepTicks = 0;
  int otherTicks = 0;
  const RoutineHandle hNear = near->StartRoutine(Count(nearTicks));
  const RoutineHandle hDeep = deep->StartRoutine(Count(deepTicks));
  const RoutineHandle hOther = other->StartRoutine(Count(otherTicks));
  // Each counter is now 2: one tick from StartRoutine, which runs up to the first wait at once,
  // and one from this frame.
  scene.Frame(kFrame);
  root->SetActive(false);
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_FALSE(near->IsRoutineRunning(hNear));
  EXPECT_FALSE(deep->IsRoutineRunning(hDeep));
  EXPECT_TRUE(other->IsRoutineRunning(hOther));
  EXPECT_EQ(nearTicks, 2);
  EXPECT_EQ(deepTicks, 2);
  // 2 ticks so far plus the two frames after root went off; `other` sits on a separate root
  // object.
  EXPECT_EQ(otherTicks, 4);

  // Reactivating does not bring them back, and an inactive behaviour starts nothing.
  root->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(nearTicks, 2);
  child->SetActive(false);
  // The refused routine doesn't even run its first step, so the counter stays at 2, and the handle
  // returned is unset.
  EXPECT_FALSE(near->StartRoutine(Count(nearTicks)).IsSet());
  EXPECT_EQ(nearTicks, 2);
}

TEST_F(GameObjectTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  // Root -> Child (off, Marker) -> Grandchild (Marker); Root -> Side -> Leaf (Marker)
  auto* offMarker = child->AddComponent<Marker>();
  auto* deepMarker = grandchild->AddComponent<Marker>();
  GameObject* side = scene.CreateObject("Side", root);
  auto* leafMarker = scene.CreateObject("Leaf", side)->AddComponent<Marker>();
  child->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), leafMarker);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), offMarker) << "depth first, in child order";
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), std::vector<Marker*>{leafMarker});
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{offMarker, deepMarker, leafMarker}));
  // The starting object is held to the same rule as its descendants: its own flag is on, but the
  // hierarchy counts.
  EXPECT_EQ(grandchild->GetComponentInChildren<Marker>(), nullptr) << "its parent is off";
  EXPECT_EQ(grandchild->GetComponentInChildren<Marker>(true), deepMarker);
  // GetComponent looks at the object itself and not at the Leaf below it.
  EXPECT_EQ(side->GetComponent<Marker>(), nullptr);
}

TEST_F(GameObjectTest, WorldPositionAndScaleComposeThroughParents) {
  root->SetLocalPosition({1, 2, 0});
  root->SetLocalScale({2, 2, 1});
  child->SetLocalPosition({1, 1, 0});
  child->SetLocalScale({3, 1, 1});
  grandchild->SetLocalPosition({1, 0, 5});

  // Parent position plus parent scale times local position: x is 1 + 2 * 1 = 3 and y is 2 + 2 * 1
  // = 4.
  EXPECT_EQ(child->Position(), Vec3(3, 4, 0));
  // The child's world scale is (6, 2, 1), so x is 3 + 6 * 1 = 9, y is 4 + 2 * 0 = 4 and z is 0 + 1
  // * 5 = 5.
  EXPECT_EQ(grandchild->Position(), Vec3(9, 4, 5));
  EXPECT_EQ(grandchild->LossyScale(), Vec3(6, 2, 1));

  grandchild->SetPosition({0, 0, 0});
  // SetPosition solves for the local value: (0 - 3) / 6 = -0.5 and (0 - 4) / 2 = -2.
  EXPECT_EQ(grandchild->LocalPosition(), Vec3(-0.5f, -2, 0));
  EXPECT_EQ(grandchild->Position(), Vec3(0, 0, 0));
  root->SetPosition({5, 5, 5});
  EXPECT_EQ(root->LocalPosition(), Vec3(5, 5, 5));
}

// World values are kept between reads; every change above an object must reach it.
TEST_F(GameObjectTest, WorldValuesFollowEveryChangeAboveAndTheVersionTellsOfIt) {
  GameObject* other = scene.CreateObject("Other");
  other->SetLocalPosition({100, 0, 0});
  ASSERT_EQ(grandchild->Position(), Vec3(0, 0, 0));
  std::uint64_t version = grandchild->WorldVersion();
  // Compares with the version last seen and then remembers the current one, so each call reports
  // only what happened since the previous call.
  auto changed = [&] {
    const bool moved = grandchild->WorldVersion() != version;
    version = grandchild->WorldVersion();
    return moved;
  };

  root->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(changed());
  EXPECT_EQ(grandchild->Position(), Vec3(1, 0, 0));
  child->SetLocalScale({2, 2, 1});
  grandchild->SetLocalPosition({1, 1, 0});
  EXPECT_TRUE(changed());
  EXPECT_EQ(grandchild->Position(), Vec3(3, 2, 0));
  EXPECT_EQ(grandchild->LossyScale(), Vec3(2, 2, 1));
  root->SetLocalScale({0.5f, 1, 1});
  EXPECT_TRUE(changed());
  // x is 1 + 0.5 * (2 * 1) = 2; y keeps its 2.
  EXPECT_EQ(grandchild->Position(), Vec3(2, 2, 0));
  EXPECT_EQ(grandchild->LossyScale(), Vec3(1, 2, 1));
  child->SetParent(other);
  EXPECT_TRUE(changed());
  // SetParent keeps local values and lets the world position move: the child is now at x = 100,
  // and 100 + 2 * 1 = 102.
  EXPECT_EQ(grandchild->Position(), Vec3(102, 2, 0));
  // Writing the values an object already has is no change.
  other->SetLocalPosition({100, 0, 0});
  child->SetLocalScale({2, 2, 1});
  // This world position maps back to the local (1, 1, 0) already held, so it counts as no change
  // too.
  grandchild->SetPosition({102, 2, 0});
  EXPECT_FALSE(changed());
  // A sibling's change is none of its business.
  root->SetLocalPosition({7, 7, 0});
  // The child now hangs under `other`, so root is no longer above the grandchild.
  EXPECT_FALSE(changed());
}

TEST_F(GameObjectTest, FindWalksNamesFromTheRoots) {
  // A second root of the same name: the path is tried under each.
  GameObject* twin = scene.CreateObject("Root");
  GameObject* only = scene.CreateObject("Only", twin);
  EXPECT_EQ(scene.Find("/Root/Child/Grandchild"), grandchild);
  EXPECT_EQ(scene.Find("Root/Child"), child);
  // The first Root has no Only, so the search goes on to the twin. The leading slash is optional,
  // as the line above shows.
  EXPECT_EQ(scene.Find("/Root/Only"), only);
  EXPECT_EQ(scene.Find("/Root/Missing"), nullptr);
  EXPECT_EQ(root->FindChild("Child/Grandchild"), grandchild);
  // Every step of the path must be a direct child; deeper levels are not searched for a bare name.
  EXPECT_EQ(root->FindChild("Grandchild"), nullptr);
  EXPECT_EQ(grandchild->Path(), "/Root/Child/Grandchild");
}

TEST_F(GameObjectTest, BuildAwakesEveryObjectBeforeAnyStarts) {
  Record(root, "root")->spawnInAwake = true;
  Record(child, "child");
  Record(grandchild, "grandchild");
  scene.Build();
  EXPECT_TRUE(scene.Built());
  // The object spawned in root's Awake wakes after those that were there before, yet still before
  // the first Start. Build makes no OnEnable calls, so no "enable" line appears.
  EXPECT_EQ(log, (std::vector<std::string>{"awake root", "awake child", "awake grandchild", "awake root+",
                                           "start root", "start child", "start grandchild", "start root+"}));

  // Building again wakes nobody twice; a component added later is set up at once.
  log.clear();
  scene.Build();
  EXPECT_TRUE(log.empty());
  Record(child, "late");
  EXPECT_EQ(log, (std::vector<std::string>{"awake late", "start late"}));
}

// `_instance` is static and so outlives each scene; RegisterInstance gets the variable itself so
// that the scene can reset it later.
struct Manager : Behaviour {
  static Manager* _instance;
  void Awake() override { RegisterInstance(_instance, this); }
};
Manager* Manager::_instance = nullptr;

TEST(SceneInstanceTest, FirstRegisteredWinsAndTheSceneClearsIt) {
  auto scene = std::make_unique<Scene>();
  auto* first = scene->CreateObject("A")->AddComponent<Manager>();
  scene->CreateObject("B")->AddComponent<Manager>();
  scene->Build();
  // The second Manager wakes too but doesn't replace the first.
  EXPECT_EQ(Manager::_instance, first);
  // Destroying the scene must null the pointer: it would otherwise dangle, and the first-wins rule
  // would keep the next scene's Manager out.
  scene.reset();
  EXPECT_EQ(Manager::_instance, nullptr);

  Scene next;
  auto* again = next.CreateObject("C")->AddComponent<Manager>();
  next.Build();
  EXPECT_EQ(Manager::_instance, again);
}

}  // namespace
}  // namespace engine
