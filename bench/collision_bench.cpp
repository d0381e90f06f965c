// Collision step: 100 moving circles against 40 ranges (trigger circles), ours beside a Box2D 2.4 world
// doing the same work and raising the same enter and leave events. Goal: ours at least 10 times faster.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
constexpr int kCheckFrames = 1200;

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

struct Counts {
  long enters = 0;
  long leaves = 0;
};

// --- ours ---

struct RangeProbe : engine::Behaviour {
  Counts* counts = nullptr;
  void OnTriggerEnter2D(engine::Collider2D*) override { ++counts->enters; }
  void OnTriggerExit2D(engine::Collider2D*) override { ++counts->leaves; }
};

class OurWorld {
 public:
  OurWorld() {
    for (int i = 0; i < kRanges; ++i) {
      engine::GameObject* o = _scene.CreateObject("range");
      o->SetPosition({RangeX(i), RangeY(i), 0.0f});
      auto* c = o->AddComponent<engine::CircleCollider2D>();
      c->radius = kRangeRadius;
      c->isTrigger = true;
      o->AddComponent<RangeProbe>()->counts = &_counts;
    }
    for (int i = 0; i < kMovers; ++i) {
      engine::GameObject* o = _scene.CreateObject("mover");
      o->SetLayer(8);
      o->AddComponent<engine::CircleCollider2D>()->radius = kMoverRadius;
      _movers[i] = o;
    }
    _scene.Build();
    Place();
    _scene.GetPhysics().Step();
  }
  void Frame() {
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

class CountingListener : public b2ContactListener {
 public:
  explicit CountingListener(Counts& counts) : _counts(counts) {}
  void BeginContact(b2Contact*) override { ++_counts.enters; }
  void EndContact(b2Contact*) override { ++_counts.leaves; }

 private:
  Counts& _counts;
};

// Ranges are static sensors; movers must be dynamic bodies that never sleep, or Box2D raises no
// contacts for them. Filtering keeps movers from colliding with each other, as ours never pairs solids.
class Box2DWorld {
 public:
  Box2DWorld() : _world(b2Vec2(0.0f, 0.0f)), _listener(_counts) {
    _world.SetContactListener(&_listener);
    for (int i = 0; i < kRanges; ++i) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(RangeX(i), RangeY(i));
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

// Both worlds over the same fixed run must raise the same events; checked once, outside timing.
bool SameEvents(benchmark::State& state) {
  static const std::string mismatch = [] {
    auto ours = std::make_unique<OurWorld>();
    auto box = std::make_unique<Box2DWorld>();
    for (int f = 0; f < kCheckFrames; ++f) {
      ours->Frame();
      box->Frame();
    }
    const Counts a = ours->GetCounts();
    const Counts b = box->GetCounts();
    if (a.enters == b.enters && a.leaves == b.leaves && a.enters > 0) return std::string{};
    return "enters/leaves differ: ours " + std::to_string(a.enters) + "/" + std::to_string(a.leaves) +
           ", Box2D " + std::to_string(b.enters) + "/" + std::to_string(b.leaves);
  }();
  if (!mismatch.empty()) state.SkipWithError(mismatch.c_str());
  return mismatch.empty();
}

template <class World>
void RunFrames(benchmark::State& state) {
  if (!SameEvents(state)) return;
  World world;
  for (int f = 0; f < 10; ++f) world.Frame();  // past the first steps' growth
  const Counts start = world.GetCounts();
  for (auto _ : state) world.Frame();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["enters_per_frame"] = static_cast<double>(world.GetCounts().enters - start.enters) / frames;
  state.counters["leaves_per_frame"] = static_cast<double>(world.GetCounts().leaves - start.leaves) / frames;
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
