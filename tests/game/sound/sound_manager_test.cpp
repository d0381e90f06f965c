#include "game/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/sound/sound.h"
#include "support/frame.h"

namespace game {
namespace {

using Played = std::vector<std::string>;

// A catalogue below one manager object; each sound's object name is what the backend records.
class SoundFixture {
 public:
  SoundFixture() : scene(Services()) { managerObject = scene.CreateObject("Sounds"); }

  engine::SceneServices Services() {
    backend.DefineClip("Clip1s", 1.0f);
    engine::SceneServices s;
    s.audio = &backend;
    return s;
  }

  Sound* Add(const std::string& object, const std::string& name, bool makeSure, bool active = true) {
    engine::GameObject* o = scene.CreateObject(object, managerObject);
    o->AddComponent<engine::AudioSource>();
    auto* s = o->AddComponent<Sound>();
    s->_name = name;
    s->clip = "Clip1s";
    s->_makeSure = makeSure;
    o->SetActive(active);
    return s;
  }

  void Build() {
    manager = managerObject->AddComponent<SoundManager>();
    scene.Build();
    (void)backend.TakePlayed();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }

  engine::SilentAudioBackend backend;
  engine::Scene scene;
  engine::GameObject* managerObject = nullptr;
  SoundManager* manager = nullptr;
};

// Two sounds named alike, three requests within the first one's busy time.
TEST(SoundManagerTest, BusyRuleAcrossTwoSoundsOfOneName) {
  struct Case {
    bool firstMakeSure;
    bool secondMakeSure;
    Played expected;
  };
  const std::vector<Case> cases = {
      {true, false, {"A1", "A2", "A2"}},   // the second restarts while the first is busy
      {true, true, {"A1", "A2"}},          // both busy: the third request plays nothing
      {false, false, {"A1", "A1", "A1"}},  // never busy: the first takes every request
      {false, true, {"A1", "A1", "A1"}},
  };
  for (const Case& c : cases) {
    SoundFixture f;
    f.Add("A1", "A", c.firstMakeSure);
    f.Add("A2", "A", c.secondMakeSure);
    f.Build();
    for (int request = 0; request < 3; ++request) {
      f.manager->PlaySound("A");
      f.Frames(6);
    }
    EXPECT_EQ(f.backend.TakePlayed(), c.expected) << "makeSure " << c.firstMakeSure << c.secondMakeSure;
  }
}

TEST(SoundManagerTest, CatalogueHoldsActiveSoundsInHierarchyOrderAndStartPlaysBg) {
  SoundFixture f;
  Sound* bg = f.Add("Music", "Bg", false);
  Sound* hidden = f.Add("Hidden", "Click", false, false);
  Sound* click = f.Add("Click", "Click", false);
  // A sound below another sound's object comes right after it.
  engine::GameObject* nested = f.scene.CreateObject("Nested", bg->gameObject());
  nested->AddComponent<engine::AudioSource>();
  Sound* nestedSound = nested->AddComponent<Sound>();
  f.manager = f.managerObject->AddComponent<SoundManager>();
  f.scene.Build();

  EXPECT_EQ(SoundManager::_instance, f.manager);
  EXPECT_EQ(f.manager->_sounds, (std::vector<Sound*>{bg, nestedSound, click}));
  EXPECT_EQ(f.backend.TakePlayed(), Played{"Music"});

  hidden->gameObject()->SetActive(true);
  f.manager->PlaySound("Click");
  EXPECT_EQ(f.backend.TakePlayed(), Played{"Click"});
}

TEST(SoundManagerTest, PlayAppliesVolumeAndPitchAndCreationSetsUpTheSource) {
  SoundFixture f;
  Sound* s = f.Add("Loop", "Loop", false);
  s->_isLoop = true;
  s->_playOnAwake = true;
  s->pitch = 1.5f;
  f.Build();
  EXPECT_EQ(s->_source, s->gameObject()->GetComponent<engine::AudioSource>());
  EXPECT_EQ(s->_source->clip, "Clip1s");
  EXPECT_TRUE(s->_source->loop);
  EXPECT_TRUE(s->_source->playOnAwake);
  EXPECT_TRUE(s->_source->IsPlaying());  // played on awake, before any request

  f.manager->PlaySound("Loop");
  EXPECT_FLOAT_EQ(s->_source->volume, 0.7f);
  EXPECT_FLOAT_EQ(s->_source->pitch, 1.5f);
  EXPECT_FALSE(s->_isPlaying);  // without _makeSure nothing marks it busy
}

TEST(SoundManagerTest, SoundWithoutAnAudioSourceGetsOne) {
  SoundFixture f;
  engine::GameObject* o = f.scene.CreateObject("Bare", f.managerObject);
  Sound* s = o->AddComponent<Sound>();
  s->_name = "Bare";
  s->clip = "Clip1s";
  f.Build();
  ASSERT_NE(s->_source, nullptr);
  f.manager->PlaySound("Bare");
  EXPECT_EQ(f.backend.TakePlayed(), Played{"Bare"});
}

// The busy time is the clip's length in game time; the routine then silences the source.
TEST(SoundManagerTest, BusyTimeRunsInGameTime) {
  struct Case {
    float timeScale;
    int framesStillBusy;  // 1/60 s frames after which the sound must still be busy
    int framesDone;       // ... and after which it must be free and silent
  };
  const std::vector<Case> cases = {
      {1.0f, 58, 62}, {2.0f, 28, 32},  // half of the clip's real length
  };
  for (const Case& c : cases) {
    SoundFixture f;
    Sound* s = f.Add("Long", "Long", true);
    f.Build();
    f.scene.GetClock().SetTimeScale(c.timeScale);
    f.manager->PlaySound("Long");
    EXPECT_TRUE(s->_isPlaying);  // busy as soon as Play returns
    f.Frames(c.framesStillBusy);
    EXPECT_TRUE(s->_isPlaying);
    EXPECT_TRUE(s->_source->IsPlaying());
    f.Frames(c.framesDone - c.framesStillBusy);
    EXPECT_FALSE(s->_isPlaying) << "time scale " << c.timeScale;
    EXPECT_FALSE(s->_source->IsPlaying());
  }
}

TEST(SoundManagerTest, PausedGameKeepsTheSoundBusy) {
  SoundFixture f;
  Sound* first = f.Add("First", "Hit", true);
  f.Add("Second", "Hit", true);
  f.Build();
  f.manager->PlaySound("Hit");
  f.scene.GetClock().SetTimeScale(0.0f);
  f.Frames(600);
  EXPECT_TRUE(first->_isPlaying);
  EXPECT_FALSE(first->_source->IsPlaying());  // the clip itself ran out in real time
  f.manager->PlaySound("Hit");
  EXPECT_EQ(f.backend.TakePlayed(), (Played{"First", "Second"}));

  f.scene.GetClock().SetTimeScale(1.0f);
  f.Frames(62);
  EXPECT_FALSE(first->_isPlaying);
}

TEST(SoundManagerTest, StopSoundSilencesABusySoundButLeavesItBusy) {
  SoundFixture f;
  Sound* first = f.Add("First", "Hit", true);
  f.Add("Second", "Hit", true);
  f.Build();
  f.manager->PlaySound("Hit");
  f.Frames(10);
  f.manager->StopSound("Hit");
  EXPECT_FALSE(first->_source->IsPlaying());
  EXPECT_TRUE(first->_isPlaying);
  f.manager->PlaySound("Hit");
  EXPECT_EQ(f.backend.TakePlayed(), (Played{"First", "Second"}));
  f.Frames(52);
  EXPECT_FALSE(first->_isPlaying);
}

TEST(SoundManagerTest, StopSoundStopsTheFirstOfTheNameOnly) {
  SoundFixture f;
  Sound* first = f.Add("First", "Loop", false);
  Sound* second = f.Add("Second", "Loop", false);
  f.Build();
  first->Play();
  second->Play();
  f.manager->StopSound("Loop");
  EXPECT_FALSE(first->_source->IsPlaying());
  EXPECT_TRUE(second->_source->IsPlaying());
}

// As effect sounds do: a direct Play while busy starts a second routine, and the first one's end
// clears the mark and stops the source while the second play is under way.
TEST(SoundManagerTest, DirectPlayOfABusySoundStartsASecondBusyRoutine) {
  SoundFixture f;
  Sound* s = f.Add("Shot", "Shot", true);
  f.Build();
  s->Play();
  f.Frames(30);
  s->Play();
  EXPECT_EQ(f.scene.GetScheduler().ActiveCount(), 2u);
  f.Frames(32);  // past the first routine's end, before the second's
  EXPECT_FALSE(s->_isPlaying);
  EXPECT_FALSE(s->_source->IsPlaying());
  EXPECT_EQ(f.scene.GetScheduler().ActiveCount(), 1u);
  f.Frames(30);
  EXPECT_EQ(f.scene.GetScheduler().ActiveCount(), 0u);
}

TEST(SoundManagerTest, UnknownNamePlaysNothingAndReportsNothing) {
  SoundFixture f;
  f.Add("Click", "Click", false);
  f.Build();
  f.scene.GetLog().Take();
  f.manager->PlaySound("click");  // names compare case-sensitively
  f.manager->PlaySound("Nope");
  f.manager->StopSound("Nope");
  EXPECT_TRUE(f.backend.TakePlayed().empty());
  EXPECT_TRUE(f.scene.GetLog().Take().empty());
}

}  // namespace
}  // namespace game
