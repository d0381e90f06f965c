// Collision step: 100 moving circles against 40 ranges (trigger circles), ours beside a Box2D 2.4 world
// doing the same work and raising the same enter and leave events. Goal: ours at least 10 times faster.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kMovers = 100;
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr int kRanges = kColumns * kRows;
constexpr float kWidth = 40.0f;
constexpr float kHeight = 20.0f;
constexpr float kRangeRadius = 1.8f;  // ranges 5 and 4 apart never touch each other
constexpr float kMoverRadius = 0.3f;
constexpr int kCheckFrames = 3600;

// The movers' paths, the same for both worlds: straight lines wrapping around the field.
struct Movers {
  std::array<float, kMovers> x{}, y{}, vx{}, vy{};

  Movers() {
    std::uint32_t s = 12345u;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kMovers; ++i) {
      x[i] = next() * kWidth;
      y[i] = next() * kHeight;
      vx[i] = (next() - 0.5f) * 0.3f;
      vy[i] = (next() - 0.5f) * 0.3f;
    }
  }
  void Advance() {
    for (int i = 0; i < kMovers; ++i) {
      x[i] += vx[i];
      y[i] += vy[i];
      if (x[i] < 0.0f) x[i] += kWidth;
      if (x[i] >= kWidth) x[i] -= kWidth;
      if (y[i] < 0.0f) y[i] += kHeight;
      if (y[i] >= kHeight) y[i] -= kHeight;
    }
  }
};

float RangeX(int i) {
  return 2.5f + 5.0f * static_cast<float>(i % kColumns);
}
float RangeY(int i) {
  return 2.0f + 4.0f * static_cast<float>(i / kColumns);
}

// One enter or leave: which frame, which range, which mover.
struct Event {
  int frame;
  int range;
  int mover;
  bool enter;
  auto operator<=>(const Event&) const = default;
};

struct Counts {
  long enters = 0;
  long leaves = 0;
  // Set only for the check run: every event, to compare the pairs and not just their number.
  std::vector<Event>* events = nullptr;
  int frame = 0;

  void Add(int range, int mover, bool enter) {
    ++(enter ? enters : leaves);
    if (events) events->push_back({frame, range, mover, enter});
  }
};

// --- ours ---

// Names a mover for the probes (layers cannot: a trigger hears only the 32 layers of its mask).
struct MoverIndex : engine::Behaviour {
  int index = 0;
};

struct RangeProbe : engine::Behaviour {
  Counts* counts = nullptr;
  int index = 0;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    counts->Add(index, other->gameObject()->GetComponent<MoverIndex>()->index, true);
  }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    counts->Add(index, other->gameObject()->GetComponent<MoverIndex>()->index, false);
  }
};

class OurWorld {
 public:
  explicit OurWorld(std::vector<Event>* events = nullptr) {
    _counts.events = events;
    for (int i = 0; i < kRanges; ++i) {
      engine::GameObject* o = _scene.CreateObject("range");
      o->SetPosition({RangeX(i), RangeY(i), 0.0f});
      auto* c = o->AddComponent<engine::CircleCollider2D>();
      c->radius = kRangeRadius;
      c->isTrigger = true;
      auto* probe = o->AddComponent<RangeProbe>();
      probe->counts = &_counts;
      probe->index = i;
    }
    for (int i = 0; i < kMovers; ++i) {
      engine::GameObject* o = _scene.CreateObject("mover");
      o->AddComponent<engine::CircleCollider2D>()->radius = kMoverRadius;
      o->AddComponent<MoverIndex>()->index = i;
      _movers[i] = o;
    }
    _scene.Build();
    Place();
    _scene.GetPhysics().Step();
  }
  void Frame() {
    ++_counts.frame;
    _paths.Advance();
    Place();
    _scene.GetPhysics().Step();
  }
  [[nodiscard]] const Counts& GetCounts() const { return _counts; }

 private:
  void Place() {
    for (int i = 0; i < kMovers; ++i) _movers[i]->SetPosition({_paths.x[i], _paths.y[i], 0.0f});
  }
  engine::Scene _scene;
  Movers _paths;
  std::array<engine::GameObject*, kMovers> _movers{};
  Counts _counts;
};

// --- Box2D ---

// Body user data holds the range's or the mover's index; fixture A or B may be either.
class CountingListener : public b2ContactListener {
 public:
  explicit CountingListener(Counts& counts) : _counts(counts) {}
  void BeginContact(b2Contact* c) override { Add(c, true); }
  void EndContact(b2Contact* c) override { Add(c, false); }

 private:
  void Add(b2Contact* c, bool enter) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (!a->IsSensor()) std::swap(a, b);
    _counts.Add(static_cast<int>(a->GetBody()->GetUserData().pointer),
                static_cast<int>(b->GetBody()->GetUserData().pointer), enter);
  }
  Counts& _counts;
};

// Ranges are static sensors; movers must be dynamic bodies that never sleep, or Box2D raises no
// contacts for them. Filtering keeps movers from colliding with each other, as ours never pairs solids.
class Box2DWorld {
 public:
  explicit Box2DWorld(std::vector<Event>* events = nullptr) : _world(b2Vec2(0.0f, 0.0f)), _listener(_counts) {
    _counts.events = events;
    _world.SetContactListener(&_listener);
    for (int i = 0; i < kRanges; ++i) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(RangeX(i), RangeY(i));
      def.userData.pointer = static_cast<std::uintptr_t>(i);
      b2Body* body = _world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = kRangeRadius;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.isSensor = true;
      fixture.filter.categoryBits = 0x1;
      fixture.filter.maskBits = 0x2;
      body->CreateFixture(&fixture);
    }
    for (int i = 0; i < kMovers; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.allowSleep = false;
      def.position.Set(_paths.x[i], _paths.y[i]);
      def.userData.pointer = static_cast<std::uintptr_t>(i);
      b2Body* body = _world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = kMoverRadius;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1.0f;
      fixture.filter.categoryBits = 0x2;
      fixture.filter.maskBits = 0x1;
      body->CreateFixture(&fixture);
      _movers[i] = body;
    }
    _world.Step(0.0f, 8, 3);  // the start positions, as in ours
  }
  void Frame() {
    ++_counts.frame;
    _paths.Advance();
    for (int i = 0; i < kMovers; ++i) _movers[i]->SetTransform(b2Vec2(_paths.x[i], _paths.y[i]), 0.0f);
    _world.Step(1.0f / 60.0f, 8, 3);
  }
  [[nodiscard]] const Counts& GetCounts() const { return _counts; }

 private:
  Counts _counts;
  b2World _world;
  CountingListener _listener;
  Movers _paths;
  std::array<b2Body*, kMovers> _movers{};
};

// Both worlds over the same fixed run must raise the same events: the same pairs entering and
// leaving on the same frames (the order within a frame is each world's own). Checked once,
// outside timing. The per-frame counts the benchmarks report come from this run, so that both
// rows show the same figures: a timed loop runs as many frames as its speed allows, and the
// averages of two runs of different lengths differ although every frame agrees.
//
// Box2D raises the same events as long as its contacts are updated in the step that follows the
// move: SetTransform moves the broad-phase proxies at once and flags new pairs, so the step finds
// them before it updates its contacts, and no one-frame delay appears. Its fattened boxes only
// decide which pairs it keeps a contact for; a sensor's touching flag comes from the exact shape
// test, whose tolerance (about 1e-6) none of these paths falls into.
struct CheckResult {
  std::string mismatch;
  double entersPerFrame = 0.0;
  double leavesPerFrame = 0.0;
};

std::string Describe(const Event& e) {
  return "frame " + std::to_string(e.frame) + " range " + std::to_string(e.range) +
         (e.enter ? " + " : " - ") + "mover " + std::to_string(e.mover);
}

const CheckResult& Check() {
  static const CheckResult result = [] {
    std::vector<Event> a;
    std::vector<Event> b;
    auto ours = std::make_unique<OurWorld>(&a);
    auto box = std::make_unique<Box2DWorld>(&b);
    for (int f = 0; f < kCheckFrames; ++f) {
      ours->Frame();
      box->Frame();
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    CheckResult r;
    const Counts& ca = ours->GetCounts();
    const Counts& cb = box->GetCounts();
    r.entersPerFrame = static_cast<double>(ca.enters) / kCheckFrames;
    r.leavesPerFrame = static_cast<double>(ca.leaves) / kCheckFrames;
    if (a.empty()) r.mismatch = "no events";
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia != a.end() || ib != b.end()) {
      r.mismatch = "events differ: ours " + std::to_string(ca.enters) + "/" + std::to_string(ca.leaves) +
                   ", Box2D " + std::to_string(cb.enters) + "/" + std::to_string(cb.leaves) +
                   "; first: ours " + (ia != a.end() ? Describe(*ia) : "none") + ", Box2D " +
                   (ib != b.end() ? Describe(*ib) : "none");
    }
    return r;
  }();
  return result;
}

template <class World>
void RunFrames(benchmark::State& state) {
  const CheckResult& check = Check();
  if (!check.mismatch.empty()) {
    state.SkipWithError(check.mismatch.c_str());
    return;
  }
  World world;
  for (int f = 0; f < 10; ++f) world.Frame();  // past the first steps' growth
  for (auto _ : state) world.Frame();
  state.counters["enters_per_frame"] = check.entersPerFrame;
  state.counters["leaves_per_frame"] = check.leavesPerFrame;
}

void BM_OursStep100Vs40(benchmark::State& state) {
  RunFrames<OurWorld>(state);
}
void BM_Box2DStep100Vs40(benchmark::State& state) {
  RunFrames<Box2DWorld>(state);
}

BENCHMARK(BM_OursStep100Vs40);
BENCHMARK(BM_Box2DStep100Vs40);

}  // namespace
