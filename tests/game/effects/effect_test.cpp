/*
 * Checks effects that are played by name through the effect manager, and a line effect that is
 * driven directly. A named request takes a copy whose object is inactive and activates it; the
 * copy stays busy until its time runs out and its object is inactive again. The line tests build
 * their own object, call Awake by hand, then Excute with a list of enemies. Durations are game
 * time: a frame is 1/60 s multiplied by the clock's time scale.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/combat/combat_scene.h"
#include "game/effects/effect_line.h"
#include "game/effects/effect_manager.h"
#include "game/effects/effect_particle.h"

namespace game::combattest {
namespace {

// The object's active flag doubles as the busy mark: shown means taken, hidden means free for the
// next request.
bool Shown(const Effect* e) {
  return e->gameObject()->ActiveSelf();
}

TEST(EffectManager, PlaysTheFirstFreeCopyOfANameAndDropsRequestsWhenAllAreBusy) {
  CombatScene s;
  ASSERT_EQ(s.effects->Effects().size(), 4u);
  for (const Effect* e : s.effects->Effects()) EXPECT_FALSE(Shown(e)) << "all start free";
  engine::GameObject* at = s.Scene().CreateObject("At");
  at->SetPosition({1.0f, 2.0f, 0.0f});
  // One "Burst" of 1 s: a second request 0.5 s later is dropped.
  s.effects->ExcuteEffect("Burst", at);
  EXPECT_TRUE(Shown(s.anims[0]));
  EXPECT_EQ(s.anims[0]->Anim()->lastTrigger, "OnEffect");
  s.Frames(30);
  at->SetPosition({5.0f, 5.0f, 0.0f});
  s.effects->ExcuteEffect("Burst", at);
  // The old position and a single trigger show that the second request neither moved nor restarted
  // the busy copy.
  EXPECT_EQ(s.anims[0]->gameObject()->Position(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(s.anims[0]->Anim()->triggerCount, 1);
  // 30 + 31 frames is one more than the 60 that make up 1 s, which leaves room for rounding in
  // summed frame times.
  s.Frames(31);
  EXPECT_FALSE(Shown(s.anims[0])) << "free again after its time";
  // Two copies of "Pop": both show.
  s.effects->ExcuteEffect("Pop", at);
  s.effects->ExcuteEffect("Pop", at);
  EXPECT_TRUE(Shown(s.anims[1]));
  EXPECT_TRUE(Shown(s.anims[2]));
  // Unknown names and exact-text mismatches do nothing.
  s.effects->ExcuteEffect("burst", at);
  s.effects->ExcuteEffect("Nothing", at);
  // The copy has been free since its time ran out, so only the difference in case between "burst"
  // and "Burst" can keep it hidden.
  EXPECT_FALSE(Shown(s.anims[0]));
}

TEST(EffectAnim, StaysWhereItStartedAndPlaysItsSoundOnlyWhenNamed) {
  CombatScene s;
  Enemy* e = s.SpawnAt("E001", {1.0f, 1.0f, 0.0f});
  // Takes away whatever was recorded up to here, so the next check sees only sounds from the
  // effect.
  s.world.audio.TakePlayed();
  s.effects->ExcuteEffect("Burst", e->_tr);
  EXPECT_TRUE(s.world.audio.TakePlayed().empty());
  e->_tr->SetPosition({3.0f, 3.0f, 0.0f});
  s.Frames(5);
  // The position is taken once at the start. The enemy has moved on to (3, 3), but the effect does
  // not follow it.
  EXPECT_EQ(s.anims[0]->gameObject()->Position(), (engine::Vec3{1.0f, 1.0f, 0.0f}));
  s.effects->ExcuteEffect("Pop", e->_tr);
  EXPECT_EQ(s.world.audio.TakePlayed(), std::vector<std::string>{"Click"});
}

TEST(EffectAnim, PauseFreezesItsTime) {
  CombatScene s;
  engine::GameObject* at = s.Scene().CreateObject("At");
  s.effects->ExcuteEffect("Pop", at);
  s.Scene().GetClock().SetTimeScale(0.0f);
  s.Frames(120);
  EXPECT_TRUE(Shown(s.anims[1]));
  s.Scene().GetClock().SetTimeScale(2.0f);
  // At scale 2 a frame is 1/30 s of game time, so 15 frames reach 0.5 s and the 16th is the
  // margin.
  s.Frames(16);
  EXPECT_FALSE(Shown(s.anims[1])) << "0.5 s of game time at speed 2";
}

TEST(EffectLine, GivesNPlusOnePointsThatFollowTheEnemiesThenVanishes) {
  CombatScene s;
  engine::GameObject* o = s.Scene().CreateObject("Line");
  o->SetPosition({0.0f, -1.0f, 0.0f});
  auto* rdr = o->AddComponent<engine::LineRenderer>();
  auto* line = o->AddComponent<EffectLine>();
  line->Awake();
  line->_timer = 0.5f;
  std::vector<Enemy*> list = {s.SpawnAt("E001", {1.0f, 0.0f, 0.0f}), s.SpawnAt("E001", {2.0f, 0.0f, 0.0f}),
                              s.SpawnAt("E001", {3.0f, 0.0f, 0.0f})};
  line->Excute(list);
  // Three enemies give four points: point 0 is the line's own position at the start, and list[i]
  // supplies point i + 1. That is why moving list[1] below shows up at point 2.
  ASSERT_EQ(rdr->PositionCount(), 4);
  EXPECT_EQ(rdr->GetPosition(0), (engine::Vec3{0.0f, -1.0f, 0.0f}));
  EXPECT_EQ(rdr->GetPosition(3), (engine::Vec3{3.0f, 0.0f, 0.0f}));
  list[1]->_tr->SetPosition({2.0f, 4.0f, 0.0f});
  o->SetPosition({9.0f, 9.0f, 0.0f});  // point 0 was taken once
  s.Frames(1);
  EXPECT_EQ(rdr->GetPosition(2), (engine::Vec3{2.0f, 4.0f, 0.0f}));
  EXPECT_EQ(rdr->GetPosition(0), (engine::Vec3{0.0f, -1.0f, 0.0f}));
  // Paused it stays; after 0.5 s of game time it is gone.
  s.Scene().GetClock().SetTimeScale(0.0f);
  s.Frames(60);
  EXPECT_EQ(rdr->PositionCount(), 4);
  s.Scene().GetClock().SetTimeScale(1.0f);
  s.Frames(31);
  EXPECT_EQ(rdr->PositionCount(), 0);
}

TEST(EffectLine, TheNewestRunGovernsAndPointsStayBelowTheCount) {
  CombatScene s;
  engine::GameObject* o = s.Scene().CreateObject("Line");
  auto* rdr = o->AddComponent<engine::LineRenderer>();
  auto* line = o->AddComponent<EffectLine>();
  line->Awake();
  line->_timer = 0.5f;
  std::vector<Enemy*> list = {s.SpawnAt("E001", {1.0f, 0.0f, 0.0f}), s.SpawnAt("E001", {2.0f, 0.0f, 0.0f})};
  line->Excute(list);
  s.Frames(20);
  // The owner's list changes and the line runs again: the first run's end must not empty it.
  list.push_back(s.SpawnAt("E001", {3.0f, 0.0f, 0.0f}));
  line->Excute(list);
  // 35 frames after the first Excute its 30 frames are over, but the second run is only 15 frames
  // old, so the line must still show.
  s.Frames(15);
  EXPECT_EQ(rdr->PositionCount(), 4);
  // The list grows beyond the line's count while it shows: only the points it has are set.
  list.push_back(s.SpawnAt("E001", {4.0f, 0.0f, 0.0f}));
  s.Frames(1);
  // Four enemies would need five points, but the count stays as the last Excute set it, so the
  // newest enemy gets none.
  EXPECT_EQ(rdr->PositionCount(), 4);
  EXPECT_EQ(rdr->GetPosition(3), (engine::Vec3{3.0f, 0.0f, 0.0f}));
  s.Frames(20);
  EXPECT_EQ(rdr->PositionCount(), 0);
}

TEST(EffectParticle, FromTheCatalogueItShowsAtThePositionAndFreesItself) {
  CombatScene s;
  engine::GameObject* at = s.Scene().CreateObject("At");
  at->SetPosition({2.0f, 3.0f, 0.0f});
  engine::ParticleSystem* ps = s.spark->ParticleSystems().at(0);
  s.effects->ExcuteEffect("Spark", at);
  EXPECT_TRUE(Shown(s.spark));
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(s.spark->gameObject()->Position(), (engine::Vec3{2.0f, 3.0f, 0.0f}));
  s.effects->ExcuteEffect("Spark", at);  // busy
  s.Frames(31);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(Shown(s.spark));

  // Reached directly on an active object it plays where it stands and stays.
  s.spark->gameObject()->SetActive(true);
  s.spark->Excute(at);
  EXPECT_EQ(s.spark->gameObject()->Position(), (engine::Vec3{2.0f, 3.0f, 0.0f}));
  s.Frames(31);
  EXPECT_FALSE(ps->IsPlaying());
  // The particles stop by themselves either way, but only a run requested through the manager
  // hides the object afterwards.
  EXPECT_TRUE(Shown(s.spark));
}

}  // namespace
}  // namespace game::combattest
