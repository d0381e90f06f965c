/*
 * Drives steps that choose enemies and pass them to further steps, and reads back from recording
 * steps which enemies arrived, in which order and when. Each test builds its own scene, puts its
 * steps on one shared object and links them through `_apply` or `_applys`. It then spawns enemies
 * at chosen points and calls OnApply by hand. SetApply, where used, comes after the links are set,
 * since it passes the attack manager down through them. Frames are run only where a step works
 * over time, as the repeat does.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/combat/apply_find_close_enemy_list.h"
#include "game/combat/apply_find_next_target.h"
#include "game/combat/apply_line_effect.h"
#include "game/combat/apply_multi.h"
#include "game/combat/apply_range.h"
#include "game/combat/apply_repeat.h"
#include "game/combat/combat_scene.h"
#include "game/effects/effect_line.h"

namespace game::combattest {
namespace {

// The combat scene with a step object "Steps" at (5, 5) that tests fill, and a line effect on the
// first piece's attack object.
struct StepScene {
  // Set while `s` is built, so declared before it.
  engine::GameObject* steps = nullptr;
  // Also set while `s` is built. Members are initialised in declaration order, so below `s` this
  // `= nullptr` would run after the callback and wipe the pointer it had stored.
  EffectLine* line = nullptr;
  CombatScene s{Config()};

  StepScene() {
    // With NONE the piece's own GetEnemy finds nobody, so its attack loop does not choose targets
    // among the enemies a test spawns.
    s.pieces[0].attack->_finderType = FinderType::NONE;
    s.StartOn(0, s.playTiles[0]);
  }
  // Runs as the initialiser of `s`, before the constructor body. The callback writes through
  // `this`, so it may touch only the two pointers declared above `s`.
  CombatSceneConfig Config() {
    CombatSceneConfig c;
    c.addObjects = [this](engine::Scene& scene) {
      steps = scene.CreateObject("Steps");
      steps->SetPosition({5.0f, 5.0f, 0.0f});
      engine::GameObject* lineObj = scene.Find("/Piece0/Attack");
      lineObj->AddComponent<engine::LineRenderer>();
      line = lineObj->AddComponent<EffectLine>();
      line->_timer = 0.5f;
    };
    return c;
  }
  template <class T>
  T* Add() {
    // Awake is called here, before the test fills in any field, so it sees the step with its
    // default values.
    T* t = steps->AddComponent<T>();
    t->Awake();
    return t;
  }
  PieceAttackManager* Mgr() { return s.pieces[0].attack; }
};

TEST(ApplyRange, HitsEveryEnemyAroundThePieceWithOrWithoutATarget) {
  StepScene t;
  auto* range = t.Add<ApplyRange>();
  auto* hit = t.Add<RecordingStep>();
  range->_apply = hit;
  range->_range = 2.0f;
  range->SetApply(t.Mgr());
  EXPECT_EQ(hit->_pieceAtkMgr, t.Mgr());
  // `a` and `b` are 1 and 1.5 from the origin, inside the range of 2, but about 6.4 and 8.2 from
  // the step's object at (5, 5). Hitting them shows that the circle lies around the piece, not
  // around the step or the enemy passed in.
  Enemy* a = t.s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});
  Enemy* b = t.s.SpawnAt("E001", {0.0f, -1.5f, 0.0f});
  Enemy* far = t.s.SpawnAt("E001", {6.0f, 0.0f, 0.0f});  // near the enemy it is called with
  t.s.SpawnAt("E001", {6.5f, 0.0f, 0.0f});
  range->OnApply(far);
  EXPECT_EQ(hit->enemies, (std::vector<Enemy*>{a, b}));
  hit->enemies.clear();
  range->OnApply();
  EXPECT_EQ(hit->enemies, (std::vector<Enemy*>{a, b}));
}

TEST(ApplyFindCloseEnemyList, ChainsAroundTheFirstTargetWithoutRepeatsOrTheDead) {
  StepScene t;
  auto* chain = t.Add<ApplyFindCloseEnemyList>();
  auto* hit = t.Add<RecordingStep>();
  chain->_apply = hit;
  chain->_effectLine = t.line;
  chain->_range = 2.0f;
  // The limit counts the first target too. Here it is one more than the enemies that qualify, so
  // the chain ends for want of candidates and not at the limit.
  chain->_maxCount = 4;
  chain->SetApply(t.Mgr());
  Enemy* first = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  Enemy* nearFirst = t.s.SpawnAt("E001", {1.5f, 0.0f, 0.0f});
  Enemy* dead = t.s.SpawnAt("E001", {-0.5f, 0.0f, 0.0f});
  // Within range of the enemy chained before it, not of the first target: never chained.
  t.s.SpawnAt("E001", {3.0f, 0.0f, 0.0f});
  Enemy* other = t.s.SpawnAt("E001", {0.0f, -1.9f, 0.0f});
  dead->_healthMgr->_isLive = false;  // dying, still in the query
  chain->OnApply(first);
  // `nearFirst` is 1.5 from the first target and `other` 1.9, both within 2. `other` is about 2.4
  // from `nearFirst`, so it joins only because range is measured from the first target, while the
  // order follows the distance to the last one chained.
  EXPECT_EQ(chain->_closeEnemyList, (std::vector<Enemy*>{first, nearFirst, other}));
  EXPECT_EQ(hit->enemies, chain->_closeEnemyList);
  // The line: from its own position through the chain.
  engine::LineRenderer* line = t.line->_lineRdr;
  // One point for the start and one for each chained enemy: 1 + 3 here, and 1 + 1 for the chain of
  // one below.
  ASSERT_EQ(line->PositionCount(), 4);
  EXPECT_EQ(line->GetPosition(0), (engine::Vec3{0.0f, 0.0f, -2.0f}));

  // The first target is always listed, even dead; a chain of one still draws and hits.
  hit->enemies.clear();
  first->_healthMgr->_isLive = false;
  chain->_maxCount = 1;
  // The second call on the same step must rebuild its list. If the three enemies of the first call
  // were kept, they would be hit again.
  chain->OnApply(first);
  EXPECT_EQ(hit->enemies, std::vector<Enemy*>{first});
  EXPECT_EQ(line->PositionCount(), 2);
}

TEST(ApplyFindCloseEnemyList, NearestToTheLastChainedWinsAndTheFirstMetBreaksTies) {
  StepScene t;
  auto* chain = t.Add<ApplyFindCloseEnemyList>();
  auto* hit = t.Add<RecordingStep>();
  chain->_apply = hit;
  chain->_effectLine = t.line;
  chain->_range = 3.0f;
  // All three others are within 3 of `first`, so it is this limit, not the range, that leaves one
  // of them out.
  chain->_maxCount = 3;
  Enemy* first = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  Enemy* left = t.s.SpawnAt("E001", {-1.0f, 0.0f, 0.0f});
  Enemy* right = t.s.SpawnAt("E001", {1.0f, 0.0f, 0.0f});  // as near as `left`, met later
  Enemy* beyondRight = t.s.SpawnAt("E001", {2.5f, 0.0f, 0.0f});
  chain->OnApply(first);
  // From `left`, `right` (2 away) is nearer than `beyondRight` (3.5 away).
  EXPECT_EQ(chain->_closeEnemyList, (std::vector<Enemy*>{first, left, right}));
  (void)beyondRight;
}

TEST(ApplyFindNextTarget, JumpsToTheNearestLivingEnemyAroundItselfSkippingItsTarget) {
  StepScene t;
  auto* jump = t.Add<ApplyFindNextTarget>();
  auto* hit = t.Add<RecordingStep>();
  jump->_apply = hit;
  jump->_range = 2.0f;
  Enemy* only = t.s.SpawnAt("E001", {5.5f, 5.0f, 0.0f});
  // `only` is 0.5 from the step's object and well in range, so nothing but being the passed target
  // keeps it from being hit. The plain call below has no target to skip and finds it.
  jump->OnApply(only);
  EXPECT_TRUE(hit->enemies.empty()) << "its own target is skipped";
  jump->OnApply();
  EXPECT_EQ(hit->enemies, std::vector<Enemy*>{only});
  // Distances from the step are now 0 for `dead`, 0.2 for `nearer` and 0.5 for `only`. If the dead
  // were not left out, `dead` would win both calls.
  Enemy* nearer = t.s.SpawnAt("E001", {5.0f, 5.2f, 0.0f});
  Enemy* dead = t.s.SpawnAt("E001", {5.0f, 5.0f, 0.0f});
  dead->_healthMgr->_isLive = false;
  hit->enemies.clear();
  jump->OnApply(only);
  jump->OnApply();
  EXPECT_EQ(hit->enemies, (std::vector<Enemy*>{nearer, nearer}));
  // The plain call leaves no enemy remembered, so the target of the call before it cannot be
  // skipped by mistake later.
  EXPECT_EQ(jump->_hittedEnemy, nullptr);
}

TEST(ApplyRepeat, AppliesAtEachGapUntilTheCountOrTheEnemyLeaves) {
  struct Case {
    int count;
    double leaveAt;  // seconds after the call; negative: never
    std::size_t expected;
  };
  // Hits fall due at 0, 0.5 and 1.0 s. Leaving at 0.7 s lets the first two through and stops the
  // third, and a count of 0 suppresses even the immediate one.
  for (const Case c : {Case{3, -1.0, 3}, Case{3, 0.7, 2}, Case{0, -1.0, 0}}) {
    StepScene t;
    auto* repeat = t.Add<ApplyRepeat>();
    auto* hit = t.Add<RecordingStep>();
    repeat->_apply = hit;
    repeat->_repeatCount = c.count;
    repeat->_repeatGapSec = 0.5f;
    Enemy* e = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
    const double start = t.s.Time();
    repeat->OnApply(e);
    // Seconds become a frame index at 60 frames a second, so 0.7 gives frame 42. The -1 matches no
    // loop index, so that enemy stays.
    const int leaveFrame = c.leaveAt < 0 ? -1 : static_cast<int>(c.leaveAt * 60.0);
    for (int f = 0; f < 120; ++f) {
      if (f == leaveFrame) e->_tr->SetActive(false);
      t.s.Frames(1);
    }
    ASSERT_EQ(hit->enemies.size(), c.expected) << c.count << " " << c.leaveAt;
    // Hit i is due i gaps after the call, the first at once. Hits land on frames, so 1.5 frames of
    // lateness are allowed, and checking against the start keeps drift from adding up.
    for (std::size_t i = 0; i < hit->times.size(); ++i)
      EXPECT_NEAR(hit->times[i] - start, 0.5 * static_cast<double>(i), 1.5 * kFrame);
  }
  // An enemy out of play starts nothing.
  StepScene t;
  auto* repeat = t.Add<ApplyRepeat>();
  auto* hit = t.Add<RecordingStep>();
  repeat->_apply = hit;
  repeat->_repeatCount = 3;
  Enemy* e = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  e->_tr->SetActive(false);
  repeat->OnApply(e);
  EXPECT_TRUE(hit->enemies.empty());
}

TEST(ApplyRepeat, StopsWhenThePoolReusesItsEnemy) {
  StepScene t;
  auto* repeat = t.Add<ApplyRepeat>();
  auto* hit = t.Add<RecordingStep>();
  repeat->_apply = hit;
  repeat->_repeatCount = 5;
  repeat->_repeatGapSec = 0.5f;
  Enemy* e = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  repeat->OnApply(e);
  // Ten frames are well short of the second hit at 0.5 s, so the enemy is replaced while the
  // repeat is waiting.
  t.s.Frames(10);
  e->_healthMgr->TakeDamage(1000.0f);
  // The rest means something only if the pool returns the same object. The pointer is then equal
  // and the enemy active again, so the repeat needs more than those two to notice the change.
  ASSERT_EQ(t.s.SpawnAt("E002", {0.0f, 0.0f, 0.0f}), e);
  // Two more seconds, long enough for the four remaining hits to have fallen due.
  t.s.Frames(120);
  EXPECT_EQ(hit->enemies.size(), 1u);
}

TEST(Restore, ReachesEveryStepButThoseUnderARepeat) {
  StepScene t;
  auto* multi = t.Add<ApplyMulti>();
  auto* range = t.Add<ApplyRange>();
  auto* chain = t.Add<ApplyFindCloseEnemyList>();
  auto* jump = t.Add<ApplyFindNextTarget>();
  auto* repeat = t.Add<ApplyRepeat>();
  auto* lineStep = t.Add<ApplyLineEffect>();
  std::vector<RecordingStep*> leaves;
  for (int i = 0; i < 5; ++i) leaves.push_back(t.Add<RecordingStep>());
  range->_apply = leaves[0];
  chain->_apply = leaves[1];
  chain->_effectLine = t.line;
  jump->_apply = leaves[2];
  repeat->_apply = leaves[3];
  lineStep->_effectLine = t.line;
  // Four leaves sit one level down, under `range`, `chain`, `jump` and `repeat`, and leaves[4]
  // hangs directly on the multi. The line step has no child to record anything.
  multi->_applys = {range, chain, jump, repeat, leaves[4], lineStep};
  multi->SetApply(t.Mgr());
  for (RecordingStep* l : leaves) EXPECT_EQ(l->_pieceAtkMgr, t.Mgr());
  multi->Restore();
  // The 0 is the leaf under the repeat: binding reached it above, but Restore stops at the repeat.
  // The others must be restored exactly once.
  const int expected[] = {1, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(leaves[static_cast<std::size_t>(i)]->restores, expected[i]) << i;
}

TEST(ApplyMulti, RunsItsElementsInOrderOnTheSameCall) {
  StepScene t;
  auto* multi = t.Add<ApplyMulti>();
  auto* a = t.Add<RecordingStep>();
  auto* b = t.Add<RecordingStep>();
  // `a` is listed twice and must run twice per call. No frame is run before the counts are read,
  // so the elements run inside OnApply itself.
  multi->_applys = {a, b, a};
  Enemy* e = t.s.SpawnAt("E001", {0.0f, 0.0f, 0.0f});
  multi->OnApply(e);
  multi->OnApply();
  EXPECT_EQ(a->enemies.size(), 2u);
  EXPECT_EQ(b->enemies.size(), 1u);
  // Calls without an enemy are counted apart from `enemies`, which still holds only the hits of
  // the first call.
  EXPECT_EQ(a->plainCalls, 2);
  EXPECT_EQ(b->plainCalls, 1);
}

}  // namespace
}  // namespace game::combattest
