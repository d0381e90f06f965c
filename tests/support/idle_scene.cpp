/*
 * Fills a scene with a fixed load: a grid of text widgets, a board of solid tiles each with a
 * trigger circle below it, and a pool of enemies. Walker supplies the motion: its routines start
 * in Start, and one of them turns the scene clock into a position every frame. `walking` decides
 * both whether the pool is active and whether the trigger circles get a Walker too.
 */
#include "support/idle_scene.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace testsupport {

namespace {

// Walks a square and keeps two routines going, like an enemy and a range watcher.
struct Walker : engine::Behaviour {
  // Overlaps open right now: enter adds one, exit takes it back.
  int hits = 0;
  float phase = 0.0f;
  void Start() override {
    StartRoutine(Walk());
    StartRoutine(Blink());
  }
  void OnTriggerEnter2D(engine::Collider2D*) override { ++hits; }
  void OnTriggerExit2D(engine::Collider2D*) override { --hits; }
  engine::Routine Walk() {
    for (;;) {
      phase += GetScene().GetClock().DeltaTime();
      engine::Vec3 p = gameObject()->LocalPosition();
      // Sweeps x from -5 to just under 5 in ten seconds, then starts over; y and z stay. At phase
      // 12.5, 750 % 600 = 150, so x is -2.5.
      p.x = -5.0f + static_cast<float>(static_cast<int>(phase * 60.0f) % 600) / 60.0f;
      gameObject()->SetLocalPosition(p);
      co_await engine::NextFrame();
    }
  }
  engine::Routine Blink() {
    for (;;) co_await engine::WaitSeconds(0.5f);
  }
};

}  // namespace

void BuildIdleScene(engine::Scene& scene, bool walking) {
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  for (int i = 0; i < 120; ++i) {
    engine::GameObject* w = scene.CreateObject("Widget", canvas);
    auto* r = w->AddComponent<engine::UIRect>();
    // Ten columns by twelve rows: i = 37 lands at x 730, y 560.
    r->x = static_cast<float>(100 + (i % 10) * 90);
    r->y = static_cast<float>(200 + (i / 10) * 120);
    r->width = 80;
    r->height = 100;
    w->AddComponent<engine::Text>()->text = "Label";
  }
  engine::GameObject* board = scene.CreateObject("Board");
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* t = scene.CreateObject("Tile", board);
    t->SetLocalPosition(
        {-4.8f + static_cast<float>(i % 5) * 2.4f, -6.0f + static_cast<float>(i / 5) * 2.4f, 0.0f});
    t->AddComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f, 0.0f};
    engine::GameObject* range = scene.CreateObject("Range", t);
    auto* c = range->AddComponent<engine::CircleCollider2D>();
    c->isTrigger = true;
    // Wider than the 2.4 tile spacing, so neighbouring ranges overlap.
    c->radius = 2.5f;
    if (walking) range->AddComponent<Walker>();
  }
  engine::GameObject* pool = scene.CreateObject("Enemies");
  // Set before the enemies are added, so without `walking` they join an inactive parent.
  pool->SetActive(walking);
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* e = scene.CreateObject("Enemy", pool);
    e->SetLayer(8);
    e->SetTag("Enemy");
    // Steps of 0.16 against a radius of 0.4 make neighbouring enemies overlap.
    e->SetLocalPosition({0.0f, -8.0f + static_cast<float>(i) * 0.16f, 0.0f});
    e->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
    e->AddComponent<Walker>();
  }
}

}  // namespace testsupport
