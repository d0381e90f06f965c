/*
 * Checks the life of a pooled enemy: spawn, damage, then death or arrival, and reuse. Both ways
 * out deactivate the object and lower the manager's active count, but death runs the destroy step
 * and may split the enemy, while arrival runs the arrival step and costs a life. Each test builds
 * its own scene, and a spawn takes the lowest free pool index, so step 0 belongs to the first
 * enemy spawned.
 */
#include "game/enemies/enemy.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/enemy_scene.h"

namespace game {
namespace {

using enemytest::EnemyScene;
using enemytest::EnemySceneConfig;

TEST(Enemy, SetUpLinksTheCompanionsAndPoolsEveryEnemy) {
  EnemyScene s;
  for (Enemy* e : s.manager->_enemies) {
    EXPECT_FALSE(e->_tr->ActiveSelf());
    EXPECT_FALSE(e->InPlay());
    // These three stop the test on failure because the lines below dereference the pointers.
    ASSERT_NE(e->_healthMgr, nullptr);
    ASSERT_NE(e->_moveMgr, nullptr);
    ASSERT_NE(e->_animMgr, nullptr);
    // The default pool has four enemies, so comparing with e also catches a companion linked to a
    // different one.
    EXPECT_EQ(e->_healthMgr->_enemy, e);
    EXPECT_EQ(e->_moveMgr->_enemy, e);
    EXPECT_EQ(e->_animMgr->_enemy, e);
    EXPECT_FALSE(e->_healthMgr->_isLive);
    EXPECT_NE(e->_animMgr->_spriteRdr, nullptr);
  }
}

TEST(Enemy, SpawnTakesTheKindTheStartPositionAndTheSprite) {
  EnemySceneConfig config;
  config.spawn = {3.0f, -2.0f, 5.0f};
  EnemyScene s(config);
  Enemy* e = s.Spawn("E001");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->InPlay());
  EXPECT_TRUE(e->_healthMgr->_isLive);
  // The enemy points at the data manager's own record instead of holding a copy, so the record
  // must stay in place while the enemy uses it.
  EXPECT_EQ(e->_enemyData, s.data->GetEnemyData("E001"));
  // No frame has run since the spawn, so the depth of 5 is still there; walking happens at depth
  // 0.
  EXPECT_EQ(e->_tr->Position(), (engine::Vec3{3.0f, -2.0f, 5.0f}));
  EXPECT_EQ(e->_tr->LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.0f}));
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 10.0f);
  EXPECT_EQ(e->_animMgr->_spriteRdr->sprite, "Enemy/Coal");
  EXPECT_FLOAT_EQ(e->_moveMgr->_curSpeed, 2.0f);
  EXPECT_EQ(s.manager->_activeEnemyCount, 1);
}

TEST(Enemy, AKindMissingFromTheTableLeavesTheEnemyPooled) {
  EnemyScene s;
  EXPECT_EQ(s.Spawn("E999"), nullptr);
  EXPECT_EQ(s.Spawn(""), nullptr);
  EXPECT_EQ(s.ActiveCount(), 0);
  // An enemy that was counted but never activated could not leave, and the wave would not end.
  EXPECT_EQ(s.manager->_activeEnemyCount, 0);
}

TEST(EnemyHealthManager, ShrinksWithItsHitPointsDownToAnAbsoluteFloor) {
  EnemyScene s;  // E001: HP 10, Scale 1.5
  Enemy* e = s.Spawn("E001");
  ASSERT_NE(e, nullptr);
  e->_healthMgr->TakeDamage(4.0f);
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 6.0f);
  // Scale follows the hit points left: 6 x 1.5 / 10 = 0.9.
  EXPECT_FLOAT_EQ(e->_tr->LocalScale().x, 0.9f);
  e->_healthMgr->TakeDamage(5.0f);
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 1.0f);
  // 1 x 1.5 / 10 is 0.15; the floor is 0.2 whatever the kind's Scale.
  EXPECT_FLOAT_EQ(e->_tr->LocalScale().x, 0.2f);
  EXPECT_FLOAT_EQ(e->_tr->LocalScale().y, 0.2f);
  EXPECT_FLOAT_EQ(e->_tr->LocalScale().z, 1.0f);
  EXPECT_TRUE(e->InPlay());
}

TEST(EnemyHealthManager, DamageToZeroOrBeyondKillsOnceAndLeavesZero) {
  // Exactly the 10 hit points of E001, more than that, and far more: 10 - 25 would be -15, yet
  // exactly 0 must remain.
  for (const float damage : {10.0f, 25.0f, 1e9f}) {
    SCOPED_TRACE(damage);
    EnemyScene s;
    Enemy* e = s.Spawn("E001");
    // The second enemy makes the order visible in the count: 2 while the destroy step runs, 1 once
    // the dead enemy is counted out.
    Enemy* other = s.Spawn("E002");
    ASSERT_NE(e, nullptr);
    ASSERT_NE(other, nullptr);
    enemytest::RecordingApply* destroy = s.destroySteps[0];

    e->_healthMgr->TakeDamage(damage);
    EXPECT_EQ(e->_healthMgr->_curHp, 0.0f);
    EXPECT_FALSE(e->_healthMgr->_isLive);
    EXPECT_FALSE(e->_tr->ActiveSelf());
    EXPECT_FALSE(e->InPlay());
    // The destroy step ran with this enemy while it was still active and still counted.
    EXPECT_EQ(destroy->enemyCalls, 1);
    EXPECT_EQ(destroy->plainCalls, 0);
    EXPECT_EQ(destroy->lastEnemy, e);
    EXPECT_TRUE(destroy->enemyActiveAtCall);
    EXPECT_EQ(destroy->countAtCall, 2);
    EXPECT_EQ(s.manager->_activeEnemyCount, 1);
    EXPECT_EQ(s.arrivalSteps[0]->plainCalls, 0);

    // A dead enemy ignores further hits: no change, no second death.
    const engine::Vec3 scale = e->_tr->LocalScale();
    e->_healthMgr->TakeDamage(5.0f);
    EXPECT_EQ(e->_healthMgr->_curHp, 0.0f);
    EXPECT_EQ(e->_tr->LocalScale(), scale);
    EXPECT_EQ(destroy->enemyCalls, 1);
    EXPECT_EQ(s.manager->_activeEnemyCount, 1);
    // Only an arrival costs a life, so a kill leaves all ten.
    EXPECT_EQ(s.play->_curLife, 10);
  }
}

TEST(Enemy, ArrivalCostsOneLifeAndPlaysTheSoundButNeverSplits) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  EnemyScene s(config);
  Enemy* e = s.Spawn("E006");  // splits into E002 and E003 when it dies
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return !e->_tr->ActiveSelf(); }));

  EXPECT_EQ(s.play->_curLife, 9);
  EXPECT_EQ(s.audio.TakePlayed(), std::vector<std::string>{"SpendLife"});
  // The two steps are called through different overloads: arrival without an enemy, destroy with
  // the one that died.
  EXPECT_EQ(s.arrivalSteps[0]->plainCalls, 1);
  EXPECT_EQ(s.arrivalSteps[0]->enemyCalls, 0);
  EXPECT_EQ(s.destroySteps[0]->enemyCalls, 0);
  // A split would have left its two new enemies here: 1 + 2 - 1 = 2.
  EXPECT_EQ(s.manager->_activeEnemyCount, 0);
  EXPECT_EQ(s.ActiveCount(), 0);
  // Arrival leaves it alive, but out of play.
  EXPECT_TRUE(e->_healthMgr->_isLive);
  // _isLive alone therefore does not tell whether an enemy can still be hit or slowed; InPlay is
  // also false once the object is inactive.
  EXPECT_FALSE(e->InPlay());
}

TEST(Enemy, ALateHitOnAnArrivedEnemyChangesNothing) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  EnemyScene s(config);
  Enemy* e = s.Spawn("E006");
  Enemy* walking = s.Spawn("E002");  // keeps the wave from draining
  ASSERT_NE(e, nullptr);
  ASSERT_NE(walking, nullptr);
  // Both kinds have Speed 1 and start at the same place, so without the slow they would arrive
  // together. At half speed this one has covered only about 0.45 of the way when the other comes
  // within 0.1 of the waypoint.
  walking->_moveMgr->Slow(0.5f, 100.0f);
  ASSERT_TRUE(s.RunUntil([&] { return !e->_tr->ActiveSelf(); }));
  ASSERT_EQ(s.manager->_activeEnemyCount, 1);
  const float hp = e->_healthMgr->_curHp;
  const engine::Vec3 scale = e->_tr->LocalScale();

  // A projectile already on its way lands on it.
  e->_healthMgr->TakeDamage(1000.0f);
  EXPECT_EQ(e->_healthMgr->_curHp, hp);
  EXPECT_EQ(e->_tr->LocalScale(), scale);
  EXPECT_EQ(s.destroySteps[0]->enemyCalls, 0);
  EXPECT_EQ(s.manager->_activeEnemyCount, 1);  // not counted out a second time
  EXPECT_EQ(s.ActiveCount(), 1);               // and no split enemy at the end of the path
  e->_moveMgr->Slow(0.5f, 3.0f);
  EXPECT_EQ(e->_moveMgr->_multiSpeed, 1.0f);
  EXPECT_EQ(s.play->_curLife, 9);
}

TEST(Enemy, EveryArrivalCostsExactlyOneLife) {
  EnemySceneConfig config;
  config.points = {{1.0f, 0.0f, 0.0f}};
  EnemyScene s(config);
  // E003 and E005 share Speed 1 and so arrive in the same frame, which must still cost two lives;
  // E001 arrives earlier at Speed 2.
  for (const char* kind : {"E001", "E003", "E005"}) s.Spawn(kind);
  ASSERT_TRUE(s.RunUntil([&] { return s.ActiveCount() == 0; }));
  EXPECT_EQ(s.play->_curLife, 7);
  EXPECT_EQ(s.audio.TakePlayed(), (std::vector<std::string>{"SpendLife", "SpendLife", "SpendLife"}));
}

TEST(Enemy, AReusedEnemyStartsItsNewLifeClean) {
  EnemySceneConfig config;
  config.points = {{4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}};
  EnemyScene s(config);
  Enemy* e = s.Spawn("E001");
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return e->_moveMgr->_curTargetPointIdx == 1; }));
  // The slow, the reached waypoint, the lost hit points and the shrunken scale are all still in
  // place at death, so anything the next spawn fails to reset shows up below.
  e->_moveMgr->Slow(0.25f, 10.0f);
  // 0.5 hit points are left, and 0.5 x 1.5 / 10 = 0.075 is raised to the floor; the next hit of 1
  // kills.
  e->_healthMgr->TakeDamage(9.5f);  // at the 0.2 floor
  ASSERT_FLOAT_EQ(e->_tr->LocalScale().x, 0.2f);
  e->_healthMgr->TakeDamage(1.0f);
  ASSERT_FALSE(e->_tr->ActiveSelf());

  ASSERT_EQ(s.Spawn("E003"), e);  // the first free pool enemy again
  EXPECT_EQ(e->_tr->LocalScale(), (engine::Vec3{0.8f, 0.8f, 1.0f}));
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 30.0f);
  EXPECT_TRUE(e->_healthMgr->_isLive);
  EXPECT_EQ(e->_moveMgr->_multiSpeed, 1.0f);
  EXPECT_EQ(e->_moveMgr->CurSlowDuration(), 0.0f);
  EXPECT_EQ(e->_moveMgr->_curTargetPointIdx, 0);
  EXPECT_FLOAT_EQ(e->_moveMgr->_curSpeed, 1.0f);
  EXPECT_EQ(e->_tr->Position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(e->_animMgr->_spriteRdr->sprite, "Enemy/Ruby");
  // Full speed towards waypoint 0: one second of game time is one unit for this kind.
  s.Frames(60);
  // A leftover slow would give x = 0.25 instead of 1, and a leftover target of waypoint 1 at (4,
  // 4) would make y grow as well.
  EXPECT_NEAR(e->_tr->Position().x, 1.0f, 1e-3);
  EXPECT_NEAR(e->_tr->Position().y, 0.0f, 1e-6);
}

}  // namespace
}  // namespace game
