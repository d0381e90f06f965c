/*
 * Calls the steps that act on an enemy directly and checks the effect on the enemy, the step's
 * object or the scene's pooled effects and projectiles. Each test adds one kind of step to a fresh
 * scene and calls OnApply by hand. Damage and launching also need SetApply first, because they
 * take what they need from the piece's attack manager. Frames are run only for the step that
 * follows its enemy.
 */
#include <gtest/gtest.h>

#include "game/combat/apply_call_object.h"
#include "game/combat/apply_damage.h"
#include "game/combat/apply_destroy_effect_for_enemy.h"
#include "game/combat/apply_effect.h"
#include "game/combat/apply_move.h"
#include "game/combat/apply_slow.h"
#include "game/combat/apply_stick.h"
#include "game/combat/combat_scene.h"
#include "game/enemies/enemy_move_manager.h"

namespace game::combattest {
namespace {

struct LeafScene {
  CombatScene s;
  engine::GameObject* steps = nullptr;
  LeafScene() {
    steps = s.Scene().CreateObject("Steps");
    // Away from every enemy position used below, so a check can tell the step's own place from the
    // enemy's.
    steps->SetPosition({7.0f, 7.0f, 0.0f});
    s.pieces[0].attack->_finderType = FinderType::NONE;
    s.StartOn(0, s.playTiles[0]);
  }
  template <class T>
  T* Add(engine::GameObject* on = nullptr) {
    // Tests pass their own object when the step moves or hides the object it is on, and share
    // `steps` otherwise.
    T* t = (on ? on : steps)->AddComponent<T>();
    t->Awake();
    return t;
  }
};

TEST(LeafSteps, DamageDealsTheBoundDamageAndNothingUnboundOrToTheDead) {
  LeafScene l;
  auto* damage = l.Add<ApplyDamage>();
  Enemy* e = l.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  damage->OnApply(e);  // never bound: an enemy's own tree
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 100.0f);
  damage->SetApply(l.s.pieces[0].attack);
  damage->OnApply(e);
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 90.0f);
  e->_healthMgr->TakeDamage(1000.0f);
  // The killing blow left health at 0 and the object inactive. A further hit must not push health
  // to -10.
  damage->OnApply(e);
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 0.0f);
  EXPECT_FALSE(e->_tr->ActiveSelf());
}

TEST(LeafSteps, SlowHandsItsFactorAndDurationToTheEnemy) {
  LeafScene l;
  auto* slow = l.Add<ApplySlow>();
  slow->_slowValue = 0.4f;
  slow->_duration = 2.0f;
  Enemy* e = l.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  slow->OnApply(e);
  EXPECT_FLOAT_EQ(e->_moveMgr->_multiSpeed, 0.4f);
  EXPECT_FLOAT_EQ(e->_moveMgr->CurSlowDuration(), 2.0f);
}

TEST(LeafSteps, StickFollowsItsEnemyAndHidesWhenItLeaves) {
  LeafScene l;
  engine::GameObject* o = l.s.Scene().CreateObject("Stick");
  auto* stick = l.Add<ApplyStick>(o);
  Enemy* e = l.s.SpawnAt("E001", {1.0f, 1.0f, 0.0f});
  stick->OnApply(e);
  // No frame has run yet, so OnApply itself places the object. Later moves are picked up frame by
  // frame.
  EXPECT_EQ(o->Position(), e->_tr->Position());
  e->_tr->SetPosition({2.0f, 3.0f, 0.0f});
  l.s.Frames(1);
  EXPECT_EQ(o->Position(), (engine::Vec3{2.0f, 3.0f, 0.0f}));
  e->_healthMgr->TakeDamage(1000.0f);
  l.s.Frames(1);
  EXPECT_FALSE(o->ActiveSelf());

  // On an enemy already out of play it hides in its first frame.
  engine::GameObject* o2 = l.s.Scene().CreateObject("Stick2");
  auto* stick2 = l.Add<ApplyStick>(o2);
  stick2->OnApply(e);
  // Checked without running a frame, so the hiding has to happen within OnApply.
  EXPECT_FALSE(o2->ActiveSelf());
}

TEST(LeafSteps, MoveGoesOntoTheEnemyOnceAndLogsBothPositions) {
  LeafScene l;
  auto* move = l.Add<ApplyMove>();
  Enemy* e = l.s.SpawnAt("E001", {1.0f, 2.0f, 0.0f});
  // Empties the log of lines from the setup, so the single line counted below is the move's own.
  l.s.Scene().GetLog().Take();
  move->OnApply(e);
  EXPECT_EQ(l.steps->Position(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
  const auto log = l.s.Scene().GetLog().Take();
  ASSERT_EQ(log.size(), 1u);
  // 7.0 occurs only in the old position (7, 7) and 2.0 only in the new one (1, 2), so finding both
  // shows that both were logged.
  EXPECT_NE(log[0].find("7.0"), std::string::npos);
  EXPECT_NE(log[0].find("2.0"), std::string::npos);
}

TEST(LeafSteps, EffectShowsAtItsTargetOrElseAtTheEnemy) {
  LeafScene l;
  auto* effect = l.Add<ApplyEffect>();
  effect->_effectName = "Pop";
  Enemy* e = l.s.SpawnAt("E001", {1.0f, 2.0f, 0.0f});
  effect->OnApply();  // no target, no enemy: nothing
  EXPECT_FALSE(l.s.anims[1]->gameObject()->ActiveSelf());
  effect->OnApply(e);
  EXPECT_EQ(l.s.anims[1]->gameObject()->Position(), e->_tr->Position());
  effect->_targetTr = l.steps;
  // The first effect is still showing, as no frame has run, so this call takes the next one,
  // anims[2]. A set target wins over the enemy passed in.
  effect->OnApply(e);
  EXPECT_EQ(l.s.anims[2]->gameObject()->Position(), l.steps->Position());
}

TEST(LeafSteps, TheDestroyEffectShowsAtTheStepsOwnObject) {
  LeafScene l;
  auto* destroy = l.Add<ApplyDestroyEffectForEnemy>();
  Enemy* e = l.s.SpawnAt("E001", {1.0f, 2.0f, 0.0f});
  // "Burst" stands in for the kind's effect: rename it for this test.
  l.s.anims[0]->_effectName = "CoalDestroy";
  destroy->OnApply(e);
  EXPECT_TRUE(l.s.anims[0]->gameObject()->ActiveSelf());
  // At (7, 7), although the enemy passed in stands at (1, 2): the enemy decides which effect, not
  // where.
  EXPECT_EQ(l.s.anims[0]->gameObject()->Position(), l.steps->Position());
}

TEST(LeafSteps, LaunchNeedsABindingAndAFreeProjectile) {
  LeafScene l;
  auto* launch = l.Add<ApplyCallObject>();
  launch->_callObjectName = "Shot";
  Enemy* e = l.s.SpawnAt("E001", {1.0f, 2.0f, 0.0f});
  launch->OnApply(e);
  EXPECT_FALSE(l.s.shots[0].shot->Flying());
  launch->SetApply(l.s.pieces[0].attack);
  launch->OnApply(e);
  EXPECT_TRUE(l.s.shots[0].shot->Flying());
  launch->_callObjectName = "Missing";
  launch->OnApply(e);
  // The first projectile is still in flight, so a wrong launch is looked for in the next one.
  EXPECT_FALSE(l.s.shots[1].shot->Flying());
}

}  // namespace
}  // namespace game::combattest
