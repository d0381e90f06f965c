// Built only where OpenAL is found; renders through OpenAL Soft's loopback device, never a sound card.
#ifdef MS_HAVE_OPENAL

#include "engine/audio/openal_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/alloc_counter.h"
#include "support/test_folder.h"
#include "tools/asset_gen/ogg_vorbis_writer.h"
#include "wav_test_file.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kClipFrames = 4410;  // 0.1 s
// Above the dither and the tails of the resampler, far below the clip's level.
constexpr int kThreshold = 300;
// OpenAL Soft fades a stopped or changed voice out over a few milliseconds instead of clicking.
constexpr int kFadeFrames = 256;

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// A square wave of `frames` frames at half scale, 16-bit PCM, mono or stereo.
void WriteSquareWav(const std::filesystem::path& file, int frames, int channels) {
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataSize, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, kRate, 4);
  Put(out, static_cast<std::uint32_t>(kRate * channels * 2), 4);
  Put(out, static_cast<std::uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataSize, 4);
  for (int f = 0; f < frames; ++f) {
    const std::int16_t v = (f / 50) % 2 ? 16000 : -16000;
    for (int c = 0; c < channels; ++c) Put(out, static_cast<std::uint16_t>(v), 2);
  }
}

class OpenAlAudioBackendTest : public testsupport::TestFolder {
 protected:
  void SetUp() override {
    // Only the loopback device is used: keep OpenAL from probing the machine's sound servers.
    setenv("ALSOFT_DRIVERS", "null", 0);
    TestFolder::SetUp();
    std::filesystem::create_directories(dir / "Sounds");
    WriteSquareWav(dir / "Sounds" / "Beep.wav", kClipFrames, 1);
    WriteSquareWav(dir / "Sounds" / "Wide.wav", kClipFrames, 2);
    resources = std::make_unique<Resources>(dir);
    std::string why;
    backend = OpenAlAudioBackend::OpenLoopback(kRate, &why, resources.get());
    if (!backend) GTEST_SKIP() << "no OpenAL loopback device: " << why;
    scene = std::make_unique<Scene>(SceneServices{.resources = resources.get(), .audio = backend.get()});
  }
  void TearDown() override {
    scene.reset();
    backend.reset();
    TestFolder::TearDown();
  }

  AudioSource* AddSource(const std::string& clip) {
    GameObject* obj = scene->CreateObject("Sound" + std::to_string(scene->ObjectCount()));
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }

  // Renders `frames` frames; returns the left channel.
  std::vector<int> Render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    backend->Render(out);
    std::vector<int> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = out[2 * static_cast<std::size_t>(i)];
    return left;
  }

  static int Loud(const std::vector<int>& samples) {
    int n = 0;
    for (int s : samples) n += std::abs(s) > kThreshold ? 1 : 0;
    return n;
  }

  std::unique_ptr<Resources> resources;
  std::unique_ptr<OpenAlAudioBackend> backend;
  std::unique_ptr<Scene> scene;
};

// The shipped sounds' format: an Ogg Vorbis clip is decoded as it loads and sounds for its
// length; a broken one plays silent with a line naming it.
TEST_F(OpenAlAudioBackendTest, OggVorbisClipsPlayForTheirLengthAndBrokenOnesAreLogged) {
  std::vector<std::int16_t> square(kClipFrames);
  for (int f = 0; f < kClipFrames; ++f) square[static_cast<std::size_t>(f)] = (f / 50) % 2 ? 16000 : -16000;
  std::string error;
  ASSERT_TRUE(assetgen::OggVorbisWriter::WriteFile(dir / "Sounds" / "Chirp.ogg", square, kRate, error))
      << error;
  std::ofstream(dir / "Sounds" / "Broken.ogg", std::ios::binary) << "OggS but nothing after";
  AudioSource* chirp = AddSource("Sounds/Chirp");
  AudioSource* broken = AddSource("Sounds/Broken");
  scene->Build();
  EXPECT_FLOAT_EQ(chirp->ClipLength(), 0.1f);
  EXPECT_EQ(broken->Clip(), nullptr);
  const auto lines = scene->GetLog().Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find((dir / "Sounds" / "Broken.ogg").string() + ": is not an Ogg Vorbis file"),
            std::string::npos)
      << lines[0];
  broken->Play();
  EXPECT_EQ(Loud(Render(2000)), 0);
  chirp->Play();
  EXPECT_NEAR(Loud(Render(kRate / 2)), kClipFrames, kClipFrames / 20);
}

TEST_F(OpenAlAudioBackendTest, ClipLengthComesFromTheFile) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->clipLength = 5.0f;
  EXPECT_FLOAT_EQ(source->ClipLength(), 0.1f);
  EXPECT_EQ(AddSource("Sounds/Missing")->Clip(), nullptr);
}

// Each way of starting a clip sounds for the clip's length once: a fresh play of a mono or a
// stereo clip, play on awake, and a play again halfway through, which restarts it.
class OpenAlWholePlayTest;
struct WholePlay {
  const char* name;
  // Starts the play; may check what holds before it.
  void (*start)(OpenAlWholePlayTest& t);
  // What holds after the play.
  void (*after)(OpenAlWholePlayTest& t);
};

void PrintTo(const WholePlay& play, std::ostream* os) {
  *os << play.name;
}

class OpenAlWholePlayTest : public OpenAlAudioBackendTest, public ::testing::WithParamInterface<WholePlay> {
 public:
  // The fixture's helpers, for the table's functions.
  using OpenAlAudioBackendTest::AddSource;
  using OpenAlAudioBackendTest::backend;
  using OpenAlAudioBackendTest::Loud;
  using OpenAlAudioBackendTest::Render;
  using OpenAlAudioBackendTest::scene;
};

const WholePlay kWholePlays[] = {
    {"AMonoClipThenSilence",
     [](OpenAlWholePlayTest& t) {
       AudioSource* source = t.AddSource("Sounds/Beep");
       t.scene->Build();
       EXPECT_EQ(t.Loud(t.Render(2000)), 0);
       source->Play();
     },
     [](OpenAlWholePlayTest& t) { EXPECT_EQ(t.Loud(t.Render(2000)), 0); }},
    {"AStereoClip",
     [](OpenAlWholePlayTest& t) {
       AudioSource* source = t.AddSource("Sounds/Wide");
       t.scene->Build();
       source->Play();
     },
     [](OpenAlWholePlayTest&) {}},
    {"PlayOnAwakeWhenTheSceneIsBuilt",
     [](OpenAlWholePlayTest& t) {
       t.AddSource("Sounds/Beep")->playOnAwake = true;
       t.AddSource("Sounds/Beep");
       EXPECT_EQ(t.Loud(t.Render(1000)), 0);
       t.scene->Build();
     },
     [](OpenAlWholePlayTest&) {}},
    {"PlayAgainRestartsFromTheBeginning",
     [](OpenAlWholePlayTest& t) {
       AudioSource* source = t.AddSource("Sounds/Beep");
       t.scene->Build();
       source->Play();
       t.Render(kClipFrames / 2);
       source->Play();
     },
     [](OpenAlWholePlayTest& t) { EXPECT_EQ(t.backend->SourcesInUse(), 1); }},
};

TEST_P(OpenAlWholePlayTest, SoundsForTheClipsLength) {
  GetParam().start(*this);
  EXPECT_NEAR(Loud(Render(kRate / 2)), kClipFrames, kClipFrames / 20);
  GetParam().after(*this);
}

INSTANTIATE_TEST_SUITE_P(Plays, OpenAlWholePlayTest, ::testing::ValuesIn(kWholePlays),
                         [](const ::testing::TestParamInfo<WholePlay>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OpenAlAudioBackendTest, StopSilencesAtOnce) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->loop = true;
  scene->Build();
  source->Play();
  EXPECT_GT(Loud(Render(1000)), 900);
  source->Stop();
  Render(kFadeFrames);
  EXPECT_EQ(Loud(Render(4000)), 0);
  EXPECT_EQ(backend->SourcesInUse(), 0);
}

// The window's loader on hostile files: each is refused from its header, without reading its
// samples, with a log line naming the file and the reason; it plays silent and the rest plays on.
TEST_F(OpenAlAudioBackendTest, HostileFilesPlaySilentAndAreLogged) {
  const auto cases = testwav::HostileWavs();
  std::vector<AudioSource*> sources;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "Sounds/Hostile" + std::to_string(i);
    ASSERT_TRUE(testwav::WriteSparse(dir / (name + ".wav"), cases[i].head, cases[i].fileSize))
        << cases[i].name;
    sources.push_back(AddSource(name));
  }
  AudioSource* beep = AddSource("Sounds/Beep");
  scene->Build();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(sources[i]->Clip(), nullptr) << cases[i].name;
    const auto lines = scene->GetLog().Take();
    ASSERT_EQ(lines.size(), 1u) << cases[i].name;
    EXPECT_NE(lines[0].find((dir / ("Sounds/Hostile" + std::to_string(i) + ".wav")).string()),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(cases[i].why), std::string::npos) << cases[i].name << ": " << lines[0];
    sources[i]->Play();
  }
  EXPECT_EQ(Loud(Render(2000)), 0);
  beep->Play();
  EXPECT_NEAR(Loud(Render(kRate / 2)), kClipFrames, kClipFrames / 20);
}

// Pitch p plays the clip in 1/p of its frames.
class OpenAlPitchTest : public OpenAlAudioBackendTest, public ::testing::WithParamInterface<float> {};

TEST_P(OpenAlPitchTest, ShortensOrLengthensThePlay) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->pitch = GetParam();
  scene->Build();
  source->Play();
  const float expected = static_cast<float>(kClipFrames) / GetParam();
  EXPECT_NEAR(static_cast<float>(Loud(Render(kRate))), expected, expected * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, OpenAlPitchTest, ::testing::Values(0.5f, 1.0f, 2.0f));

TEST_F(OpenAlAudioBackendTest, VolumeScalesTheSamples) {
  AudioSource* source = AddSource("Sounds/Beep");
  scene->Build();
  const auto peakOfPlay = [&](float volume) {
    source->volume = volume;
    source->Play();
    Render(kFadeFrames);
    int peak = 0;
    for (int s : Render(1000)) peak = std::max(peak, std::abs(s));
    return static_cast<float>(peak);
  };
  const float full = peakOfPlay(1.0f);
  EXPECT_GT(full, 8000.0f);
  EXPECT_NEAR(peakOfPlay(0.25f), 0.25f * full, 0.03f * full);
  EXPECT_LT(peakOfPlay(0.0f), 4.0f);  // dither only
  EXPECT_EQ(Loud(Render(kRate / 4)), 0);
}

// The settings a source is given are sent to the device only when they change; a change while it
// plays still reaches it at the next frame, and so does a change back.
TEST_F(OpenAlAudioBackendTest, VolumeChangedWhilePlayingIsHeardAtTheNextFrame) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->loop = true;
  scene->Build();
  source->Play();
  Render(kFadeFrames);
  EXPECT_GT(Loud(Render(kClipFrames)), kClipFrames * 95 / 100);
  // The device takes up a new gain over its next mixing period.
  source->volume = 0.0f;
  scene->Frame(1.0f / 60.0f);
  Render(kClipFrames);
  EXPECT_EQ(Loud(Render(kClipFrames)), 0);
  source->volume = 1.0f;
  scene->Frame(1.0f / 60.0f);
  Render(kClipFrames);
  EXPECT_GT(Loud(Render(kClipFrames)), kClipFrames * 95 / 100);
}

// While decoding is deferred a sound asked for waits silent; the first frame after it ends
// decodes the clip and starts the sounds still playing, not the ones stopped meanwhile.
TEST_F(OpenAlAudioBackendTest, DeferredDecodingStartsTheWaitingSoundsAtTheNextFrame) {
  backend->SetDecodeDeferred(true);
  AudioSource* music = AddSource("Sounds/Beep");
  music->loop = true;
  AudioSource* stopped = AddSource("Sounds/Wide");
  scene->Build();
  music->Play();
  stopped->Play();
  EXPECT_EQ(backend->SourcesInUse(), 2);
  scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(Loud(Render(kClipFrames)), 0);
  stopped->Stop();
  backend->SetDecodeDeferred(false);
  scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(backend->SourcesInUse(), 1);
  Render(kFadeFrames);
  EXPECT_GT(Loud(Render(kClipFrames)), kClipFrames * 95 / 100);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(OpenAlAudioBackendTest, LoopKeepsPlayingUntilStopped) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->loop = true;
  scene->Build();
  source->Play();
  Render(kRate / 2);  // five times the clip
  for (int i = 0; i < 10; ++i) scene->Frame(1.0f / 60.0f);
  EXPECT_GT(Loud(Render(kClipFrames)), kClipFrames * 95 / 100);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(OpenAlAudioBackendTest, InactiveObjectsDoNotPlay) {
  AudioSource* source = AddSource("Sounds/Beep");
  scene->Build();
  source->gameObject()->SetActive(false);
  source->Play();
  EXPECT_EQ(Loud(Render(kRate / 4)), 0);
}

TEST_F(OpenAlAudioBackendTest, FinishedSourcesReturnToThePool) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < OpenAlAudioBackend::kSourcePoolSize + 4; ++i)
    sources.push_back(AddSource("Sounds/Beep"));
  scene->Build();
  for (AudioSource* s : sources) s->Play();
  // A full pool drops the extra plays.
  EXPECT_EQ(backend->SourcesInUse(), OpenAlAudioBackend::kSourcePoolSize);
  Render(kRate / 2);
  scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(backend->SourcesInUse(), 0);
  sources.back()->Play();
  EXPECT_GT(Loud(Render(kRate / 2)), kClipFrames * 9 / 10);
}

TEST_F(OpenAlAudioBackendTest, PlayingAndStoppingDoNotAllocate) {
  AudioSource* source = AddSource("Sounds/Beep");
  AudioSource* other = AddSource("Sounds/Wide");
  scene->Build();
  source->Play();  // the first play reads the clip
  other->Play();
  Render(kRate / 4);
  scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(testsupport::AllocationsDuring([&] {
              for (int i = 0; i < 50; ++i) {
                source->Play();
                other->Play();
                scene->Frame(1.0f / 60.0f);
                source->Stop();
              }
            }),
            0u);
}

TEST_F(OpenAlAudioBackendTest, DestroyedSourcesReleaseTheirOpenAlSource) {
  AudioSource* source = AddSource("Sounds/Beep");
  source->loop = true;
  scene->Build();
  source->Play();
  EXPECT_EQ(backend->SourcesInUse(), 1);
  scene.reset();
  EXPECT_EQ(backend->SourcesInUse(), 0);
  Render(kFadeFrames);
  EXPECT_EQ(Loud(Render(4000)), 0);
}

}  // namespace
}  // namespace engine

#endif  // MS_HAVE_OPENAL
