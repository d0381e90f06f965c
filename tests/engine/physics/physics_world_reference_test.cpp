#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

// The world's step against the plainest possible model of it: every trigger tested against every
// other collider, shapes computed from the local transforms up the hierarchy, events derived from
// the pairs of two frames. Random scenes of circles and boxes on a quarter grid, so that touching edges are
// common and exact, with moves of objects and of their parents, scale changes, shape edits and objects
// switched off, on, or off and on again between two frames; with layers, objects also change layer and
// triggers change what they listen for or stop and start being triggers.
namespace engine {
namespace {

struct Event {
  int trigger;  // index of the trigger collider
  int other;
  bool enter;
  bool operator==(const Event&) const = default;
};

std::string ToString(const std::vector<Event>& events) {
  std::string s;
  for (const Event& e : events)
    s += std::to_string(e.trigger) + (e.enter ? "+" : "-") + std::to_string(e.other) + " ";
  return s;
}

// Logs what the trigger colliders of its object hear. An object carries at most one trigger here,
// so the event names its collider.
struct Listener : Behaviour {
  std::vector<Event>* log = nullptr;
  const std::map<const Collider2D*, int>* index = nullptr;
  int trigger = -1;
  void OnTriggerEnter2D(Collider2D* other) override { log->push_back({trigger, index->at(other), true}); }
  void OnTriggerExit2D(Collider2D* other) override { log->push_back({trigger, index->at(other), false}); }
};

// World position and lossy scale composed from the local values, without the objects' own caches.
std::pair<Vec3, Vec3> WorldOf(const GameObject* o) {
  if (!o->Parent()) return {o->LocalPosition(), o->LocalScale()};
  const auto [pp, ps] = WorldOf(o->Parent());
  const Vec3 lp = o->LocalPosition();
  const Vec3 ls = o->LocalScale();
  return {{pp.x + ps.x * lp.x, pp.y + ps.y * lp.y, pp.z + ps.z * lp.z},
          {ps.x * ls.x, ps.y * ls.y, ps.z * ls.z}};
}

Shape2D ShapeOf(const Collider2D* c) {
  const auto [p, s] = WorldOf(c->gameObject());
  return ColliderShapeAt(*c, p, s);
}

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : _s(seed) {}
  int Below(int n) {
    _s = _s * 1664525u + 1013904223u;
    return static_cast<int>((_s >> 8) % static_cast<std::uint32_t>(n));
  }
  float Quarter(int lo, int hi) { return static_cast<float>(lo + Below(hi - lo + 1)) * 0.25f; }

 private:
  std::uint32_t _s;
};

// The field the objects are placed in, in quarter units; with `turn` set, its width and height
// swap every 100 frames, so that the scene drifts from wide to tall and back.
struct Layout {
  std::uint32_t seed;
  int width;
  int height;
  bool turn;
  bool layers = false;
  // Like a board of attack ranges: most objects are triggers listening only for layer 8, which
  // few objects are on; the rest can never be in a pair.
  bool ranges = false;
};

constexpr int kLayers[] = {0, 3, 8};
constexpr int kListens[] = {-1, 0, 1 << 3, 1 << 8, (1 << 3) | (1 << 8)};

bool Listens(const Collider2D* trigger, const Collider2D* other) {
  return ((static_cast<std::uint32_t>(trigger->contactLayers) >> other->gameObject()->Layer()) & 1u) != 0;
}

class ReferenceRun : public ::testing::TestWithParam<Layout> {
 protected:
  void Populate() {
    for (int p = 0; p < 3; ++p) {
      GameObject* parent = scene.CreateObject("parent");
      parent->SetLocalPosition({rng.Quarter(0, 8), rng.Quarter(0, 8), 0.0f});
      parents.push_back(parent);
    }
    for (int i = 0; i < 50; ++i) {
      GameObject* parent = rng.Below(2) == 0 ? nullptr : parents[static_cast<std::size_t>(rng.Below(3))];
      GameObject* o = scene.CreateObject("o" + std::to_string(i), parent);
      o->SetLocalPosition(Place());
      if (GetParam().layers) o->SetLayer(kLayers[rng.Below(3)]);
      if (GetParam().ranges) o->SetLayer(rng.Below(6) == 0 ? 8 : 0);
      objects.push_back(o);
      const bool trigger = GetParam().ranges ? o->Layer() == 0 || rng.Below(2) == 0 : rng.Below(3) == 0;
      AddCollider(o, trigger);
      // A few carry a second, solid collider: never paired with their own trigger.
      if (rng.Below(6) == 0) AddCollider(o, false);
    }
    scene.Build();
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Sequence() < b->Sequence(); });
    for (std::size_t i = 0; i < colliders.size(); ++i) index[colliders[i]] = static_cast<int>(i);
    for (Collider2D* c : colliders) {
      // A lone collider may become a trigger later; of two, only a trigger ever hears anything.
      if (!c->isTrigger && colliderCount[c->gameObject()] > 1) continue;
      auto* l = c->gameObject()->AddComponent<Listener>();
      l->log = &log;
      l->index = &index;
      l->trigger = index[c];
    }
  }

  void AddCollider(GameObject* o, bool trigger) {
    Collider2D* c = nullptr;
    if (rng.Below(2) == 0) {
      auto* circle = o->AddComponent<CircleCollider2D>();
      circle->radius = rng.Quarter(1, 6);
      c = circle;
    } else {
      auto* box = o->AddComponent<BoxCollider2D>();
      box->size = {rng.Quarter(1, 12), rng.Quarter(1, 12), 0.0f};
      c = box;
    }
    c->isTrigger = trigger;
    if (GetParam().layers) c->contactLayers = kListens[rng.Below(5)];
    if (GetParam().ranges) c->contactLayers = o->Layer() == 0 ? 1 << 8 : 0;
    colliders.push_back(c);
    ++colliderCount[o];
  }

  Vec3 Place() {
    const Layout& l = GetParam();
    const bool turned = l.turn && (frame / 100) % 2 == 1;
    const int w = turned ? l.height : l.width;
    const int h = turned ? l.width : l.height;
    return {rng.Quarter(0, w), rng.Quarter(0, h), 0.0f};
  }

  void Meddle() {
    if (rng.Below(4) == 0) return;  // some frames change nothing at all
    for (int k = rng.Below(8); k > 0; --k) {
      GameObject* o = objects[static_cast<std::size_t>(rng.Below(static_cast<int>(objects.size())))];
      Collider2D* c = o->GetComponent<Collider2D>();
      if (GetParam().layers && rng.Below(3) == 0) {
        switch (rng.Below(3)) {
          case 0:
            o->SetLayer(kLayers[rng.Below(3)]);
            break;
          case 1:
            c->contactLayers = kListens[rng.Below(5)];
            break;
          default:
            // Only a lone collider: an object carries at most one trigger here.
            if (colliderCount[o] == 1) c->isTrigger = !c->isTrigger;
            break;
        }
        continue;
      }
      switch (rng.Below(10)) {
        case 0:
          o->SetActive(!o->ActiveSelf());
          break;
        case 1:  // a new life between two frames
          o->SetActive(false);
          o->SetActive(true);
          break;
        case 2: {
          GameObject* p = parents[static_cast<std::size_t>(rng.Below(3))];
          if (rng.Below(2) == 0) {
            p->SetLocalScale({rng.Quarter(2, 8), rng.Quarter(2, 8), 1.0f});
          } else {
            p->SetLocalPosition({rng.Quarter(0, 8), rng.Quarter(0, 8), 0.0f});
          }
          break;
        }
        case 3: {
          Collider2D* c = o->GetComponent<Collider2D>();
          if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->radius = rng.Quarter(1, 6);
          if (auto* box = dynamic_cast<BoxCollider2D*>(c))
            box->size = {rng.Quarter(1, 12), rng.Quarter(1, 12), 0.0f};
          break;
        }
        case 4:
          o->GetComponent<Collider2D>()->enabled = rng.Below(3) != 0;
          break;
        case 5:
          o->GetComponent<Collider2D>()->offset = {rng.Quarter(-2, 2), rng.Quarter(-2, 2), 0.0f};
          break;
        default:
          o->SetLocalPosition(Place());
          break;
      }
    }
  }

  // The events a step must raise, from the pairs touching now and those of the previous frame.
  std::vector<Event> Expected() {
    std::map<std::pair<int, int>, std::pair<std::uint32_t, std::uint32_t>> now;
    for (std::size_t t = 0; t < colliders.size(); ++t) {
      const Collider2D* tc = colliders[t];
      if (!tc->isTrigger || !tc->IsActive()) continue;
      for (std::size_t o = 0; o < colliders.size(); ++o) {
        const Collider2D* oc = colliders[o];
        if (oc->gameObject() == tc->gameObject() || !oc->IsActive() || !Listens(tc, oc)) continue;
        if (!ShapeOf(tc).Overlaps(ShapeOf(oc))) continue;
        now[{static_cast<int>(t), static_cast<int>(o)}] = {tc->gameObject()->Generation(),
                                                           oc->gameObject()->Generation()};
      }
    }
    std::vector<Event> leaves;
    std::vector<Event> enters;
    for (const auto& [pair, gens] : was) {
      const auto it = now.find(pair);
      if (it == now.end() || it->second != gens) leaves.push_back({pair.first, pair.second, false});
    }
    for (const auto& [pair, gens] : now) {
      const auto it = was.find(pair);
      if (it == was.end() || it->second != gens) enters.push_back({pair.first, pair.second, true});
    }
    was = std::move(now);
    leaves.insert(leaves.end(), enters.begin(), enters.end());
    return leaves;
  }

  Scene scene;
  Lcg rng{GetParam().seed};
  int frame = 0;
  std::vector<GameObject*> parents;
  std::vector<GameObject*> objects;
  std::vector<Collider2D*> colliders;
  std::map<const GameObject*, int> colliderCount;
  std::map<const Collider2D*, int> index;
  std::vector<Event> log;
  std::map<std::pair<int, int>, std::pair<std::uint32_t, std::uint32_t>> was;
};

TEST_P(ReferenceRun, StepRaisesTheEventsOfThePlainPairwiseTest) {
  Populate();
  std::size_t events = 0;
  for (frame = 1; frame <= 300; ++frame) {
    log.clear();
    scene.Frame(1.0f / 60.0f);
    const std::vector<Event> expected = Expected();
    ASSERT_EQ(ToString(log), ToString(expected)) << "frame " << frame;
    ASSERT_EQ(scene.GetPhysics().ContactCount(), was.size()) << "frame " << frame;
    events += log.size();
    Meddle();
  }
  EXPECT_GT(events, 300u);  // the run did exercise the step
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReferenceRun,
                         ::testing::Values(Layout{1, 40, 40, false}, Layout{7, 40, 40, false},
                                           Layout{2024, 40, 40, false}, Layout{3, 160, 6, true},
                                           Layout{5, 6, 160, true}, Layout{11, 40, 40, false, true},
                                           Layout{12, 40, 40, false, true}, Layout{13, 160, 6, true, true},
                                           Layout{21, 40, 40, false, false, true},
                                           Layout{22, 160, 6, true, false, true}),
                         [](const auto& info) {
                           const Layout& l = info.param;
                           return "seed" + std::to_string(l.seed) + "_" + std::to_string(l.width) + "x" +
                                  std::to_string(l.height) + (l.turn ? "_turning" : "") +
                                  (l.layers ? "_layers" : "") + (l.ranges ? "_ranges" : "");
                         });

}  // namespace
}  // namespace engine
