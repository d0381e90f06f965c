/*
 * Measures how long a sound source plays by counting scene frames until it falls silent, and
 * checks what it tells its backend. The fixture's source is one second long, so a plain play lasts
 * 60 frames of 1/60 s. A clip the backend knows sets the length; otherwise the source's own
 * clipLength counts. TakePlayed and TakeStopped hand over the recorded names and empty the record,
 * so a check covers the calls since the last one. The file tests build their own scene over a
 * temporary folder of WAV files.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/frame.h"
#include "wav_test_file.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class AudioSourceTest : public ::testing::Test {
 protected:
  // Does not build the scene: each test calls Build itself, after the settings that must be in
  // place when the source wakes.
  AudioSourceTest() {
    obj = scene.CreateObject("Click");
    source = obj->AddComponent<AudioSource>();
    source->clipLength = 1.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  // Frames until the source stops playing, at most `limit`.
  int FramesUntilSilent(int limit = 1000) {
    // A source that never stops returns `limit`, so a wrong length fails the caller's comparison
    // instead of hanging the test.
    int n = 0;
    while (source->IsPlaying() && n < limit) {
      scene.Frame(kFrame);
      ++n;
    }
    return n;
  }

  // Declared before the scene, which keeps a pointer to it: members are destroyed in reverse
  // order, so the backend outlives the scene and its sources.
  SilentAudioBackend audio;
  Scene scene{SceneServices{.audio = &audio}};
  GameObject* obj;
  AudioSource* source;
};

class PlaybackAtScale : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlaybackAtScale, FollowsRealTime) {
  scene.Build();
  scene.GetClock().SetTimeScale(GetParam());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // One second is 60 frames at every scale. If play followed game time, scale 2 would give 30
  // frames and scale 0 would run into the limit of 1000.
  EXPECT_EQ(FramesUntilSilent(), 60);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PlaybackAtScale, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST_F(AudioSourceTest, PitchShortensThePlay) {
  scene.Build();
  source->pitch = 2.0f;
  source->Play();
  // 1 s at pitch 2 lasts 0.5 s, which is 30 frames.
  EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  scene.Build();
  source->Play();
  Frames(30);
  source->Play();
  // The second Play came halfway through. Had it been ignored, only 30 frames would be left.
  EXPECT_EQ(FramesUntilSilent(), 60);
  EXPECT_EQ(audio.TakePlayed(), (Names{"Click", "Click"}));
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  scene.Build();
  source->loop = true;
  source->Play();
  // More than three times the 60-frame clip.
  Frames(200);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.TakeStopped(), Names{"Click"});
  // Stopping a silent source tells the backend nothing.
  source->Stop();
  EXPECT_TRUE(audio.TakeStopped().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheSceneAndOnActivation) {
  source->playOnAwake = true;
  source->label = "Bg";
  // Adding the component and setting the flag start nothing; the play begins with Build.
  EXPECT_TRUE(audio.TakePlayed().empty());
  scene.Build();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(audio.TakePlayed(), Names{"Bg"});

  obj->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.TakeStopped(), Names{"Bg"});
  source->Play();
  EXPECT_FALSE(source->IsPlaying()) << "an inactive source does not play";
  obj->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // A single name: activation started the source again, and the Play refused while inactive was
  // not recorded.
  EXPECT_EQ(audio.TakePlayed(), Names{"Bg"});
}

TEST_F(AudioSourceTest, BackendRecordsPlaysInOrder) {
  AudioSource* other = scene.CreateObject("SpendMoney")->AddComponent<AudioSource>();
  scene.Build();
  source->Play();
  other->Play();
  source->Play();
  EXPECT_EQ(audio.TakePlayed(), (Names{"Click", "SpendMoney", "Click"}));
  EXPECT_TRUE(audio.TakePlayed().empty());
}

TEST_F(AudioSourceTest, DefinedClipGivesTheLength) {
  // The backend's 0.5 s wins over the fixture's clipLength of 1 s, so the play below takes 30
  // frames.
  audio.DefineClip("Sounds/Click", 0.5f);
  source->clip = "Sounds/Click";
  scene.Build();
  EXPECT_FLOAT_EQ(source->ClipLength(), 0.5f);
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 30);
  // A clip the backend does not know keeps the length set on the source.
  source->clip = "Sounds/Unknown";
  EXPECT_FLOAT_EQ(source->ClipLength(), 1.0f);
  EXPECT_EQ(source->Clip(), nullptr);
}

TEST(AudioSourceFiles, LengthComesFromTheWavFile) {
  namespace fs = std::filesystem;
  // mkdtemp writes the folder's real name over the six X's in place, so the pattern must be a
  // writable string.
  std::string pattern = (fs::temp_directory_path() / "audio_test_XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  fs::create_directories(root / "Sounds");
  // 2000 frames at 8000 per second last 0.25 s.
  const auto wav = testwav::MakeWav({.sampleRate = 8000, .frames = 2000});
  std::ofstream(root / "Sounds/Click.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  // Twelve bytes with the RIFF and WAVE marks but no format or sample chunk after them.
  std::ofstream(root / "Sounds/Broken.wav", std::ios::binary) << "RIFF....WAVE";
  {
    // The inner block ends before remove_all, so the scene, backend and resources are gone before
    // their folder is.
    Resources resources(root);
    SilentAudioBackend audio(&resources);
    Scene scene({.resources = &resources, .audio = &audio});
    GameObject* obj = scene.CreateObject("Click");
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = "Sounds/Click";
    // Differs from the file's 0.25 s, so each check shows which of the two lengths was used.
    source->clipLength = 3.0f;
    scene.Build();
    EXPECT_FLOAT_EQ(source->ClipLength(), 0.25f);

    // A malformed file is logged and the source falls back to its own length.
    source->clip = "Sounds/Broken";
    EXPECT_FLOAT_EQ(source->ClipLength(), 3.0f);
    const auto lines = scene.GetLog().Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.wav"), std::string::npos) << lines[0];
  }
  fs::remove_all(root);
}

// The headless game's loader on hostile files: each is refused with a log line naming the file
// and the reason, and the source plays on its own length as for a missing file.
TEST(AudioSourceFiles, HostileFilesAreRefusedAndLogged) {
  namespace fs = std::filesystem;
  for (const testwav::HostileWav& c : testwav::HostileWavs()) {
    // A new folder and new Resources for each case, so no result for the same clip name carries
    // over from the case before.
    std::string pattern = (fs::temp_directory_path() / "audio_test_XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "Sounds");
    ASSERT_TRUE(testwav::WriteSparse(root / "Sounds/Bg.wav", c.head, c.fileSize)) << c.name;
    {
      Resources resources(root);
      SilentAudioBackend audio(&resources);
      Scene scene({.resources = &resources, .audio = &audio});
      auto* source = scene.CreateObject("Bg")->AddComponent<AudioSource>();
      source->clip = "Sounds/Bg";
      source->clipLength = 2.0f;
      scene.Build();
      EXPECT_EQ(source->Clip(), nullptr) << c.name;
      EXPECT_FLOAT_EQ(source->ClipLength(), 2.0f) << c.name;
      const auto lines = scene.GetLog().Take();
      // Both Clip and ClipLength have asked for the clip by now, yet the refusal is logged once.
      ASSERT_EQ(lines.size(), 1u) << c.name;
      EXPECT_NE(lines[0].find((root / "Sounds/Bg.wav").string()), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(c.why), std::string::npos) << c.name << ": " << lines[0];
      source->Play();
      EXPECT_TRUE(source->IsPlaying()) << c.name;
    }
    fs::remove_all(root);
  }
}

}  // namespace
}  // namespace engine
