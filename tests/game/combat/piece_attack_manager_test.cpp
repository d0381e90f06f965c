/*
 * Checks how a piece lists the enemies in its range, chooses one and attacks it in a timed loop.
 * Contacts on each frame fill and empty `_enemyList`, GetEnemy picks from it by finder type, and
 * the loop started by StartStage hands the choice to the root step until FinishStage. The list
 * lives apart from the stage: it fills before a start, on the bench too, and survives a finish.
 * Tests run a frame after placing things, since contacts are only noticed then.
 */
#include "game/combat/piece_attack_manager.h"

#include <gtest/gtest.h>

#include "game/combat/apply_damage.h"
#include "game/combat/combat_scene.h"
#include "game/enemies/enemy_health_manager.h"

namespace game::combattest {
namespace {

TEST(PieceAttackManager, FifoAndLifoPickByEntryAndDropEnemiesThatLeftPlay) {
  for (const FinderType order : {FinderType::FIFO, FinderType::LIFO}) {
    CombatScene s;
    PieceRig& p = s.pieces[0];
    p.attack->_finderType = order;
    // Placed but not started, so no attack loop runs and GetEnemy is called by the test alone.
    p.piece->CreatePiece(s.playTiles[0]);
    // A, B, C enter the range in this order, one frame apart.
    Enemy* a = s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});
    s.Frames(1);
    Enemy* b = s.SpawnAt("E001", {0.0f, 1.0f, 0.0f});
    s.Frames(1);
    Enemy* c = s.SpawnAt("E001", {-1.0f, 0.0f, 0.0f});
    s.Frames(1);
    ASSERT_EQ(p.attack->_enemyList, (std::vector<Enemy*>{a, b, c}));

    Enemy* first = order == FinderType::FIFO ? a : c;
    // `b` comes second both ways: without `a` the oldest of {b, c} is `b`, and without `c` the
    // newest of {a, b} is `b`.
    Enemy* second = b;
    EXPECT_EQ(p.attack->GetEnemy(), first);
    EXPECT_EQ(p.attack->GetEnemy(), first) << "the chosen enemy stays listed";
    // Killed by someone else: gone from the list at the next choice, before its leave contact.
    first->_healthMgr->TakeDamage(1000.0f);
    EXPECT_EQ(p.attack->GetEnemy(), second);
    EXPECT_EQ(p.attack->_enemyList.size(), 2u);
  }
}

TEST(PieceAttackManager, ContactsFollowTheRangeAndIgnoreOtherTags) {
  CombatScene s;
  PieceRig& p = s.pieces[0];
  p.piece->CreatePiece(s.waitTile);  // listed on the bench too
  const engine::Vec3 bench = s.waitTile->Position();
  Enemy* e = s.SpawnAt("E001", bench + engine::Vec3{1.0f, 0.0f, 0.0f});
  // Another tag in range is not an enemy.
  e->_tr->SetTag("Piece");
  s.Frames(1);
  EXPECT_TRUE(p.attack->_enemyList.empty());
  e->_tr->SetTag("Enemy");
  // Moved out for a frame and then back, so that it enters the range anew, this time with the
  // right tag.
  e->_tr->SetPosition(bench + engine::Vec3{50.0f, 0.0f, 0.0f});
  s.Frames(1);
  e->_tr->SetPosition(bench + engine::Vec3{1.0f, 0.0f, 0.0f});
  s.Frames(1);
  EXPECT_EQ(p.attack->_enemyList, std::vector<Enemy*>{e});
  e->_tr->SetPosition(bench + engine::Vec3{50.0f, 0.0f, 0.0f});
  s.Frames(1);
  EXPECT_TRUE(p.attack->_enemyList.empty());
  p.attack->_finderType = FinderType::NONE;
  e->_tr->SetPosition(bench);
  s.Frames(1);
  // The enemy stands right on the piece, so the null comes from the finder type and not from an
  // empty range.
  EXPECT_EQ(p.attack->GetEnemy(), nullptr);
}

TEST(PieceAttackManager, AttacksFromTheFrameAfterStartEveryPeriodWithItsSound) {
  CombatScene s;
  PieceRig& p = s.pieces[0];
  Enemy* e = s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});
  p.piece->CreatePiece(s.playTiles[0]);
  // Lets the contact be noticed before the stage starts, so the first attack does not have to wait
  // for a target.
  s.Frames(2);
  // Drops the sounds of the setup; what is taken later belongs to the attacks.
  s.world.audio.TakePlayed();
  const double start = s.Time();
  p.piece->StartStage();
  s.Frames(1);
  EXPECT_TRUE(p.root->enemies.empty()) << "no attack in the stage's first frame";
  s.Frames(2);
  ASSERT_EQ(p.root->enemies.size(), 1u);
  EXPECT_EQ(p.root->enemies[0], e);
  EXPECT_LE(p.root->times[0] - start, 2.5 * kFrame);
  EXPECT_EQ(s.world.audio.TakePlayed(), std::vector<std::string>{"AttackSound"});
  // The period is game time plus the frame of the check: 0.5 s at speed 1, half that at speed 2.
  s.Frames(40);
  ASSERT_EQ(p.root->enemies.size(), 2u);
  const double gap = p.root->times[1] - p.root->times[0];
  // An attack may come late by the frames it takes to notice the time, but not early; 1e-6 only
  // absorbs rounding.
  EXPECT_GE(gap, 0.5 - 1e-6);
  EXPECT_LE(gap, 0.5 + 2.5 * kFrame);
  EXPECT_EQ(s.world.audio.TakePlayed().size(), 1u);

  // Paused, the period does not run out.
  const std::size_t before = p.root->enemies.size();
  s.Scene().GetClock().SetTimeScale(0.0f);
  // Two seconds of frames would hold four periods at normal speed. With the time scale at 0 none
  // of them may elapse.
  s.Frames(120);
  EXPECT_EQ(p.root->enemies.size(), before);
  s.Scene().GetClock().SetTimeScale(1.0f);

  p.piece->FinishStage();
  const std::size_t stopped = p.root->enemies.size();
  s.Frames(120);
  EXPECT_EQ(p.root->enemies.size(), stopped);
  EXPECT_EQ(p.attack->_enemyList, std::vector<Enemy*>{e}) << "the finish keeps the list";
}

TEST(PieceAttackManager, APieceOnTheBenchNeverAttacksAndAttacksOnceMovedToTheBoard) {
  CombatScene s;
  PieceRig& p = s.pieces[0];
  s.SpawnAt("E001", s.waitTile->Position());
  s.SpawnAt("E001", s.playTiles[0]->Position());
  s.StartOn(0, s.waitTile);
  s.Frames(120);
  EXPECT_TRUE(p.root->enemies.empty());
  EXPECT_EQ(p.root->_pieceAtkMgr, p.attack) << "the bench piece still binds its steps";
  // The order matters: stop, move, run a frame so the contacts match the new tile, and only then
  // start.
  p.piece->FinishStage();
  p.piece->LocatePiece(s.playTiles[0]);
  s.Frames(1);
  p.piece->StartStage();
  // Five frames are enough for the first attack and far too few for a second.
  s.Frames(5);
  EXPECT_EQ(p.root->enemies.size(), 1u);
}

TEST(PieceAttackManager, DamageTakesTheSynergyAtTheNextStageStart) {
  CombatScene s;
  PieceRig& p = s.pieces[0];
  auto* damage = p.attack->gameObject()->AddComponent<ApplyDamage>();
  // Replaced before the start, because starting the stage binds the root step to this manager.
  p.attack->_apply = damage;
  p.attack->_attackSpeed = 100.0f;  // one hit per stage
  Enemy* e = s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});
  s.StartOn(0, s.playTiles[0]);
  p.attack->_synergy = 1.5f;  // written between two stage starts
  s.Frames(5);
  // Still 100 - 10: the damage was worked out when the stage started, before the synergy was
  // written.
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 90.0f);
  EXPECT_FLOAT_EQ(p.attack->_applyDamage, 10.0f);
  p.piece->FinishStage();
  p.piece->StartStage();
  s.Frames(5);
  // The new start computes 10 * 1.5 = 15, so health goes from 90 to 75. It also attacks at once
  // instead of waiting out the long period of the stage before.
  EXPECT_FLOAT_EQ(p.attack->_applyDamage, 15.0f);
  EXPECT_FLOAT_EQ(e->_healthMgr->_curHp, 75.0f);
}

TEST(PieceAttackManager, WithoutARootStepTheLoopRunsAndDoesNothing) {
  CombatScene s;
  PieceRig& p = s.pieces[0];
  p.attack->_apply = nullptr;
  s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});
  s.StartOn(0, s.playTiles[0]);
  s.Frames(60);
  EXPECT_TRUE(p.root->enemies.empty());
  // Starting twice runs one loop, not two.
  p.attack->_apply = p.root;
  p.piece->StartStage();
  p.piece->StartStage();
  s.Frames(40);
  // One loop attacks shortly after the start and again 0.5 s later, which makes 2 within 40
  // frames. Two loops side by side would make 4.
  EXPECT_EQ(p.root->enemies.size(), 2u);
}

}  // namespace
}  // namespace game::combattest
