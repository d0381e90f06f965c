#include "game/combat/call_object.h"

#include <gtest/gtest.h>

#include "game/combat/apply_call_object.h"
#include "game/combat/apply_find_next_target.h"
#include "game/combat/call_object_manager.h"
#include "game/combat/combat_scene.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"

namespace game::combattest {
namespace {

// Two pieces on the two play tiles, bound for a stage but not attacking on their own.
struct Launcher {
  CombatScene s;
  Launcher() {
    for (std::size_t i = 0; i < 2; ++i) {
      s.pieces[i].attack->_finderType = FinderType::NONE;
      s.StartOn(i, s.playTiles[i]);
    }
  }
  void Shoot(std::size_t piece, Enemy* e) {
    CallObjectManager::_instance->ShootCallObject("Shot", s.pieces[piece].attack, e);
  }
};

TEST(CallObject, ThePoolHandsOutFreeProjectilesOfTheNameInOrderAndDropsTheRest) {
  Launcher l;
  ASSERT_EQ(CallObjectManager::_instance->_callObjs.size(), 2u);
  EXPECT_FALSE(l.s.shots[0].shot->gameObject()->ActiveSelf()) << "collected and put away";
  Enemy* e = l.s.SpawnAt("E001", {0.0f, 5.0f, 0.0f});
  CallObjectManager::_instance->ShootCallObject("shot", l.s.pieces[0].attack, e);  // exact names only
  EXPECT_FALSE(l.s.shots[0].shot->Flying());
  l.Shoot(0, e);
  l.Shoot(0, e);
  l.Shoot(0, e);  // both in flight: refused
  EXPECT_TRUE(l.s.shots[0].shot->Flying());
  EXPECT_TRUE(l.s.shots[1].shot->Flying());
  // Launched from the piece's position, z included.
  EXPECT_EQ(l.s.shots[0].shot->gameObject()->Position(), (engine::Vec3{0.0f, 0.0f, -2.0f}));
  l.s.Frames(120);
  EXPECT_EQ(l.s.shots[0].record->enemies.size() + l.s.shots[1].record->enemies.size(), 2u);
  EXPECT_FALSE(l.s.shots[0].shot->gameObject()->ActiveSelf());
  EXPECT_EQ(l.s.shots[0].record->restores, 1);
}

TEST(CallObject, ArrivesBelowASquaredDistanceOfOneTenth) {
  for (const auto& [gap, arrives] : {std::pair{0.3f, true}, std::pair{0.32f, false}}) {
    Launcher l;
    Enemy* e = l.s.SpawnAt("E001", {0.0f, 5.0f, 0.0f});
    CallObject* shot = l.s.shots[0].shot;
    shot->_speed = 0.0f;
    l.Shoot(0, e);
    shot->gameObject()->SetPosition({gap, 5.0f, 0.0f});
    l.s.Frames(2);
    EXPECT_EQ(l.s.shots[0].record->enemies.size(), arrives ? 1u : 0u) << gap;
  }
}

TEST(CallObject, FliesInGameTimeAndLingersBeforeItIsPutAway) {
  Launcher l;
  Enemy* e = l.s.SpawnAt("E001", {0.0f, 5.0f, 0.0f});
  CallObject* shot = l.s.shots[0].shot;
  l.Shoot(0, e);
  const engine::Vec3 start = shot->gameObject()->Position();
  const auto travelled = [&] { return (shot->gameObject()->Position() - start).Magnitude(); };
  l.s.Frames(1);
  EXPECT_NEAR(travelled(), 5.0f * kFrame, 1e-4);
  // Paused: no movement; one frame at speed 2: twice the step.
  l.s.Scene().GetClock().SetTimeScale(0.0f);
  l.s.Frames(30);
  EXPECT_NEAR(travelled(), 5.0f * kFrame, 1e-4);
  l.s.Scene().GetClock().SetTimeScale(2.0f);
  l.s.Frames(1);
  EXPECT_NEAR(travelled(), 15.0f * kFrame, 1e-4);
  ASSERT_TRUE(l.s.world.RunUntil([&] { return !shot->Flying(); }));
  EXPECT_EQ(l.s.shots[0].record->enemies, std::vector<Enemy*>{e});
  // Lingering 0.2 s of game time; paused it stays.
  l.s.Scene().GetClock().SetTimeScale(0.0f);
  l.s.Frames(60);
  EXPECT_TRUE(shot->gameObject()->ActiveSelf());
  l.s.Scene().GetClock().SetTimeScale(1.0f);
  l.s.Frames(14);
  EXPECT_FALSE(shot->gameObject()->ActiveSelf());
}

TEST(CallObject, EachFlightDealsTheDamageOfThePieceThatLaunchedIt) {
  Launcher l;
  l.s.pieces[1].attack->_damage = 25.0f;
  l.s.pieces[1].piece->StartStage();
  Enemy* a = l.s.SpawnAt("E001", {0.0f, 1.0f, -2.0f});
  Enemy* b = l.s.SpawnAt("E001", {20.0f, 1.0f, -2.0f});
  l.Shoot(0, a);
  l.Shoot(1, b);
  l.s.Frames(60);
  EXPECT_FLOAT_EQ(a->_healthMgr->_curHp, 90.0f);
  EXPECT_FLOAT_EQ(b->_healthMgr->_curHp, 75.0f);
}

// A target that dies on the way still gets the tree where it died (the hit shows; its damage step
// changes nothing there). One that arrived, was cleared at a defeat, or whose object the pool reused
// gets no step: a late hit must not count it out again, and the reused enemy was never aimed at.
TEST(CallObject, ATargetThatLeftPlayGetsTheTreeOnlyWhenItDied) {
  enum class Leaves { Dies, Arrives, IsCleared, DiesAndIsReused };
  const std::pair<Leaves, bool> cases[] = {
      {Leaves::Dies, true},
      {Leaves::Arrives, false},
      {Leaves::IsCleared, false},
      {Leaves::DiesAndIsReused, false},
  };
  for (const auto& [how, stepped] : cases) {
    Launcher l;
    Enemy* e = l.s.SpawnAt("E001", {0.0f, 3.0f, -2.0f});
    l.Shoot(0, e);
    l.s.Frames(10);
    const engine::Vec3 leftAt = e->_tr->Position();
    if (how == Leaves::Arrives) {
      e->Arrived();
    } else if (how == Leaves::IsCleared) {
      EnemyManager::_instance->FinishGame();
    } else {
      e->_healthMgr->TakeDamage(1000.0f);
    }
    if (how == Leaves::DiesAndIsReused) {
      ASSERT_EQ(l.s.SpawnAt("E002", {0.0f, -6.0f, -2.0f}), e);
      e->_tr->SetPosition({0.0f, -6.0f, -2.0f});
    }
    const float hp = e->_healthMgr->_curHp;
    const int lives = l.s.world.play->_curLife;
    ASSERT_TRUE(l.s.world.RunUntil([&] { return !l.s.shots[0].shot->Flying(); }));
    EXPECT_EQ(l.s.shots[0].record->enemies, stepped ? std::vector<Enemy*>{e} : std::vector<Enemy*>{})
        << static_cast<int>(how);
    // It lands where its target left play and counts nobody out twice.
    EXPECT_LT((l.s.shots[0].shot->gameObject()->Position() - leftAt).SqrMagnitude(), 0.1f);
    EXPECT_EQ(l.s.world.play->_curLife, lives);
    EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, hp) << static_cast<int>(how);
    if (how == Leaves::DiesAndIsReused) EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 100.0f);
  }
}

TEST(CallObject, StartsAtTheLaunchingPieceEvenAfterAJumpElsewhere) {
  Launcher l;
  // A jump step far from the piece, passing its enemy on to a launch.
  engine::GameObject* o = l.s.Scene().CreateObject("Jump");
  o->SetPosition({5.0f, 5.0f, 0.0f});
  auto* jump = o->AddComponent<ApplyFindNextTarget>();
  jump->Awake();
  jump->_range = 2.0f;
  auto* launch = o->AddComponent<ApplyCallObject>();
  launch->_callObjectName = "Shot";
  jump->_apply = launch;
  jump->SetApply(l.s.pieces[1].attack);
  Enemy* near = l.s.SpawnAt("E001", {5.5f, 5.0f, 0.0f});
  jump->OnApply();
  EXPECT_EQ(l.s.shots[0].shot->gameObject()->Position(), (engine::Vec3{20.0f, 0.0f, -2.0f}));
  EXPECT_EQ(l.s.shots[0].shot->_targetEnemy, near);
}

}  // namespace
}  // namespace game::combattest
