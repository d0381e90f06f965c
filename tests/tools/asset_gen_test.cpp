#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio/ogg_vorbis_file.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "tools/asset_gen/asset_generator.h"
#include "tools/asset_gen/asset_list.h"
#include "tools/asset_gen/sound_synth.h"
#include "tools/picture_file.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// A generated clip decoded as the game decodes it.
struct Decoded {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int rate = 0;
  float length = 0.0f;
  std::string error;
};

Decoded Decode(const fs::path& file) {
  Decoded d;
  if (const auto info = engine::OggVorbisFile::ReadInfo(file, d.error)) d.length = info->length;
  if (!engine::OggVorbisFile::Decode(file, d.samples, d.channels, d.rate, d.error)) d.samples.clear();
  return d;
}

double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0.0;
  for (const std::int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// What the shipped tables and scene name, found here without the generator's help.
struct Named {
  std::set<std::string> sprites;
  std::map<std::string, std::vector<float>> clipLengths;  // clip -> the scene's clipLength values
};

void ScanScene(const Json& j, Named& named) {
  if (j.is_array()) {
    for (const Json& e : j) ScanScene(e, named);
  } else if (j.is_object()) {
    if (j.contains("sprite") && j["sprite"].is_string() && !j["sprite"].get<std::string>().empty())
      named.sprites.insert(j["sprite"].get<std::string>());
    if (j.contains("clip") && j["clip"].is_string()) {
      auto& lengths = named.clipLengths[j["clip"].get<std::string>()];
      if (j.contains("clipLength")) lengths.push_back(j["clipLength"].get<float>());
    }
    for (const auto& [key, value] : j.items()) {
      if (key.size() > 7 && key.ends_with("Sprites") && value.is_array())
        for (const Json& s : value) named.sprites.insert(s.get<std::string>());
      ScanScene(value, named);
    }
  }
}

Named NamedByShippedResources() {
  const fs::path root = app::DefaultResourceRoot();
  Named named;
  for (const Json& p : ReadJson(root / "PieceData.json"))
    for (int level = 1; level <= 3; ++level)
      named.sprites.insert("Piece/Level" + std::to_string(level) + "/" + p["PieceIdx"].get<std::string>());
  for (const Json& e : ReadJson(root / "EnemyData.json"))
    named.sprites.insert("Enemy/" + e["SpritePath"].get<std::string>());
  ScanScene(ReadJson(root / "Scenes" / "Main.json"), named);
  // Names the game's code shows at run time.
  for (const char* sprite :
       {"UI/Speed1",  "UI/Speed2",       "UI/Speed3",     "UI/Pause",    "UI/Skip", "UI/Accept",
        "UI/Decline", "UI/Close",        "UI/SellArea",   "UI/Play",     "UI/Shop", "UI/Refresh",
        "UI/Panel",   "UI/Plate",        "UI/Title",      "UI/Life",     "UI/Gold", "UI/Resume",
        "UI/Bar",     "Board/PathStart", "Board/PathEnd", "Effect/Split"})
    named.sprites.insert(sprite);
  for (const char* sound :
       {"Bg", "PlayBtn", "Click", "SpendMoney", "Refresh", "PutPiece", "SpendLife", "LevelUp", "BossArrive"})
    named.clipLengths[std::string("Sounds/") + sound];
  return named;
}

class AssetGenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out = fs::temp_directory_path() / ("ms_asset_gen_" + std::to_string(::getpid()));
    fs::remove_all(out);
    result = AssetGenerator::Run(app::DefaultResourceRoot(), out);
    std::string error;
    atlas = engine::SpriteAtlas::Load(out / "Atlas/Sprites.json", error);
    if (!atlas) return;
    for (const std::string& page : atlas->Pages())
      pages.push_back(PictureFile::Read(out / (page + ".png")).value_or(PictureFile{}));
  }
  static void TearDownTestSuite() {
    fs::remove_all(out);
    atlas.reset();
    pages.clear();
  }

  static fs::path Clip(const std::string& name) { return out / (name + ".ogg"); }
  // The sprite's pixels as they lie on its page, row by row.
  static std::vector<std::uint8_t> Pixels(const engine::SpriteAtlas::Entry& e) {
    const PictureFile& page = pages.at(static_cast<std::size_t>(e.page));
    std::vector<std::uint8_t> px;
    for (int y = e.y; y < e.y + e.h; ++y)
      for (int x = e.x; x < e.x + e.w; ++x)
        for (int c = 0; c < 4; ++c) px.push_back(page.At(x, y, c));
    return px;
  }

  static inline fs::path out;
  static inline AssetGenerator::Result result;
  static inline std::shared_ptr<const engine::SpriteAtlas> atlas;
  static inline std::vector<PictureFile> pages;
};

// Every piece kind in every level folder, every enemy kind with its two walk frames, and every
// sprite the scene and the code name lie on a page, inside it, drawn and not a blank.
TEST_F(AssetGenTest, EverySpriteNamedByTablesAndSceneIsDrawnOnAnAtlasPage) {
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_TRUE(atlas);
  const Named named = NamedByShippedResources();
  EXPECT_GE(named.sprites.size(), 72u * 3 + 12 + 3);
  std::set<std::string> expected = named.sprites;
  for (const Json& e : ReadJson(fs::path(app::DefaultResourceRoot()) / "EnemyData.json"))
    for (const char* frame : {"_Walk1", "_Walk2"})
      expected.insert("Enemy/" + e["SpritePath"].get<std::string>() + frame);
  for (const std::string& name : expected) {
    const engine::SpriteAtlas::Entry* e = atlas->Find(name);
    ASSERT_NE(e, nullptr) << name;
    ASSERT_LT(static_cast<std::size_t>(e->page), pages.size()) << name;
    const PictureFile& page = pages[static_cast<std::size_t>(e->page)];
    ASSERT_LE(e->x + e->w, page.width) << name;
    ASSERT_LE(e->y + e->h, page.height) << name;
    EXPECT_GE(e->width, 64.0f) << name;
    EXPECT_GE(e->height, 64.0f) << name;
    const std::vector<std::uint8_t> px = Pixels(*e);
    int opaque = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] == 255 ? 1 : 0;
    EXPECT_GT(opaque, e->w * e->h / 8) << name << " is nearly empty";
  }
}

// Neighbours never bleed into one another when filtered: a clear border round every sprite.
TEST_F(AssetGenTest, SpritesOnAPageDoNotTouch) {
  ASSERT_TRUE(atlas);
  const Named named = NamedByShippedResources();
  std::vector<const engine::SpriteAtlas::Entry*> entries;
  for (const std::string& name : named.sprites) entries.push_back(atlas->Find(name));
  for (const auto* a : entries) {
    for (const auto* b : entries) {
      if (!a || !b || a == b || a->page != b->page || (a->x == b->x && a->y == b->y)) continue;
      const bool apart = a->x + a->w + 2 <= b->x || b->x + b->w + 2 <= a->x || a->y + a->h + 2 <= b->y ||
                         b->y + b->h + 2 <= a->y;
      EXPECT_TRUE(apart) << a->x << "," << a->y << " and " << b->x << "," << b->y;
    }
  }
}

TEST_F(AssetGenTest, EveryClipIsMonoOggVorbisOfTheLengthTheSceneGives) {
  ASSERT_TRUE(result.ok) << result.error;
  for (const auto& [clip, lengths] : NamedByShippedResources().clipLengths) {
    const Decoded d = Decode(Clip(clip));
    ASSERT_FALSE(d.samples.empty()) << clip << ": " << d.error;
    EXPECT_EQ(d.channels, 1) << clip;
    EXPECT_GT(d.length, 0.05f) << clip;
    EXPECT_EQ(d.samples.size(), static_cast<std::size_t>(std::lround(d.length * static_cast<float>(d.rate))))
        << clip;
    for (const float length : lengths) EXPECT_NEAR(d.length, length, 1e-3f) << clip << " in the scene";
  }
}

// Encoded, every sound keeps what the synthesiser made: its rate, its every sample (the length
// to the sample), its loudness, and its loudness over time (each hundredth of a second that is
// heard within 2 dB; the coder may change a noise's waveform, never its envelope).
TEST_F(AssetGenTest, EncodedClipsSoundAsSynthesised) {
  ASSERT_TRUE(result.ok) << result.error;
  std::string error;
  const auto list = AssetList::Read(app::DefaultResourceRoot(), error);
  ASSERT_TRUE(list) << error;
  ASSERT_FALSE(list->clips.empty());
  for (const AssetList::Clip& clip : list->clips) {
    const std::string base = clip.name.substr(clip.name.rfind('/') + 1);
    const std::vector<std::int16_t> made = SoundSynth::Make(base, clip.sceneLength);
    const Decoded d = Decode(Clip(clip.name));
    ASSERT_EQ(d.samples.size(), made.size()) << clip.name << ": " << d.error;
    EXPECT_EQ(d.rate, SoundSynth::SampleRate(base)) << clip.name;
    EXPECT_NEAR(Rms(d.samples), Rms(made), 0.05 * Rms(made)) << clip.name;
    const std::size_t window = static_cast<std::size_t>(d.rate / 100);
    for (std::size_t at = 0; at + window <= made.size(); at += window) {
      const auto part = [&](const std::vector<std::int16_t>& s) {
        return Rms({s.begin() + static_cast<std::ptrdiff_t>(at),
                    s.begin() + static_cast<std::ptrdiff_t>(at + window)});
      };
      const double was = part(made);
      if (was < 300.0) continue;  // below -40 dB: not heard over the rest
      EXPECT_NEAR(20.0 * std::log10(part(d.samples) / was), 0.0, 2.0)
          << clip.name << " at " << at << " of " << made.size();
    }
  }
}

TEST_F(AssetGenTest, BackgroundIsAFewSecondsAndLoopsWithoutASeam) {
  ASSERT_TRUE(result.ok) << result.error;
  const Decoded d = Decode(Clip("Sounds/Bg"));
  ASSERT_FALSE(d.samples.empty()) << d.error;
  EXPECT_GE(d.length, 3.0f);
  EXPECT_LE(d.length, 40.0f);
  const auto sample = [&](std::size_t frame) { return static_cast<int>(d.samples[frame]); };
  // The step from the last sample to the first is no bigger than steps inside the clip.
  int largestStep = 0;
  for (std::size_t f = 1; f < d.samples.size(); ++f)
    largestStep = std::max(largestStep, std::abs(sample(f) - sample(f - 1)));
  EXPECT_LE(std::abs(sample(0) - sample(d.samples.size() - 1)), largestStep);
  EXPECT_GT(largestStep, 0);
}

// Every sound the scene places, at the volume it plays at, peaks below full scale over the
// background loop's peak at its own volume: no effect clips over the music.
TEST_F(AssetGenTest, NoEffectClipsOverTheLoop) {
  ASSERT_TRUE(result.ok) << result.error;
  struct Placed {
    std::string clip;
    float volume = 0.7f;
    bool loop = false;
  };
  std::vector<Placed> placed;
  const auto scan = [&placed](const auto& self, const Json& j) -> void {
    if (j.is_array()) {
      for (const Json& e : j) self(self, e);
      return;
    }
    if (!j.is_object()) return;
    if (j.contains("components")) {
      Placed p;
      bool sound = false;
      for (const Json& c : j["components"]) {
        if (c.value("type", "") == "AudioSource") p.clip = c.value("clip", "");
        if (c.value("type", "") != "Sound") continue;
        sound = true;
        p.volume = c.value("volume", 0.7f);
        p.loop = c.value("_isLoop", false);
        if (c.contains("clip")) p.clip = c["clip"].get<std::string>();
      }
      if (sound) placed.push_back(p);
    }
    for (const auto& [key, value] : j.items()) self(self, value);
  };
  scan(scan, ReadJson(fs::path(app::DefaultResourceRoot()) / "Scenes" / "Main.json"));
  const auto samples = [](const std::string& clip) {
    const Decoded d = Decode(Clip(clip));
    EXPECT_FALSE(d.samples.empty()) << clip << ": " << d.error;
    std::vector<float> out;
    for (const std::int16_t v : d.samples) out.push_back(static_cast<float>(v) / 32768.0f);
    return out;
  };
  const auto peak = [](const std::vector<float>& s) {
    float most = 0.0f;
    for (const float v : s) most = std::max(most, std::fabs(v));
    return most;
  };
  const auto loop = std::find_if(placed.begin(), placed.end(), [](const Placed& p) { return p.loop; });
  ASSERT_NE(loop, placed.end()) << "no looping sound in the scene";
  const float music = peak(samples(loop->clip)) * loop->volume;
  EXPECT_GT(music, 0.1f) << "the loop is heard";
  std::map<std::string, float> volumes;
  for (const Placed& p : placed) {
    if (p.loop || p.clip.empty()) continue;
    EXPECT_LT(music + peak(samples(p.clip)) * p.volume, 0.95f) << p.clip << " at volume " << p.volume;
    volumes[p.clip] = p.volume;
  }
  for (const char* sound :
       {"Sounds/Sell", "Sounds/Merge", "Sounds/LevelUp", "Sounds/BossArrive", "Sounds/Victory"})
    EXPECT_TRUE(volumes.count(sound)) << sound << " is not placed in the scene";
  // A merge to the top level starts both of these at once: together they stay below full scale too.
  std::vector<float> both = samples("Sounds/Merge");
  const std::vector<float> levelUp = samples("Sounds/LevelUp");
  both.resize(std::max(both.size(), levelUp.size()), 0.0f);
  for (float& v : both) v *= volumes["Sounds/Merge"];
  for (std::size_t i = 0; i < levelUp.size(); ++i) both[i] += levelUp[i] * volumes["Sounds/LevelUp"];
  EXPECT_LT(music + peak(both), 0.95f);
}

TEST_F(AssetGenTest, LooksAndSoundsAreDistinct) {
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_TRUE(atlas);
  // Levels of one kind differ, and so do kinds of different shape or colour, and the walk frames.
  const std::vector<std::string> sprites = {
      "Piece/Level1/P101", "Piece/Level2/P101", "Piece/Level3/P101", "Piece/Level1/P102",
      "Piece/Level1/P107", "Piece/Level1/P113", "Piece/Level1/P119", "Enemy/Coal",
      "Enemy/Coal_Walk1",  "Enemy/Coal_Walk2",  "Enemy/Ruby",        "UI/Speed1",
      "UI/Speed2",         "UI/Speed3",         "Board/PlayTile",    "Board/WaitTile"};
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : sprites) {
    const engine::SpriteAtlas::Entry* e = atlas->Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_TRUE(seen.insert(Pixels(*e)).second) << name;
  }
  // One look, one place: a level-1 token of P101's kind is the same picture in every folder's name.
  EXPECT_EQ(atlas->Find("Piece/Level1/P101")->x, atlas->Find("Piece/Level1/P201")->x);
  std::set<std::vector<std::uint8_t>> sounds;
  for (const char* sound : {"Bg", "PlayBtn", "Click", "SpendMoney", "Refresh", "PutPiece", "SpendLife",
                            "Sell", "Merge", "LevelUp", "BossArrive"})
    EXPECT_TRUE(sounds.insert(testsupport::FileBytes(Clip(std::string("Sounds/") + sound))).second) << sound;
}

TEST_F(AssetGenTest, SameInputsGiveTheSameBytes) {
  ASSERT_TRUE(result.ok) << result.error;
  const fs::path again = out.string() + "_again";
  const AssetGenerator::Result second = AssetGenerator::Run(app::DefaultResourceRoot(), again);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.sprites, result.sprites);
  EXPECT_EQ(second.pages, result.pages);
  EXPECT_EQ(second.sounds, result.sounds);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path twin = again / fs::relative(entry.path(), out);
    EXPECT_EQ(testsupport::FileBytes(entry.path()), testsupport::FileBytes(twin)) << twin;
    ++compared;
  }
  // The pages, their index and the sounds: nothing else is left in the folder.
  EXPECT_EQ(compared, result.pages + 1 + result.sounds);
  fs::remove_all(again);
}

// The build's own output, as the game sees it: the shipped root first, the generated one after.
TEST(GeneratedResources, TheGameFindsEveryNamedSpriteAndClip) {
  const std::string generated = app::GeneratedResourceRoot();
  if (generated.empty() || !fs::is_directory(generated)) GTEST_SKIP() << "built without generated resources";
  engine::Resources resources(app::DefaultResourceRoot());
  resources.AddRoot(generated);
  EXPECT_EQ(resources.AtlasError(), "");
  const Named named = NamedByShippedResources();
  for (const std::string& name : named.sprites) EXPECT_TRUE(resources.HasSprite(name)) << name;
  for (const auto& [clip, lengths] : named.clipLengths) EXPECT_TRUE(resources.Exists(clip, "ogg")) << clip;
}

// A fixture folder with a table, a scene and art of its own.
class AssetGenInputTest : public testsupport::TestFolder {
 protected:
  void SetUp() override {
    TestFolder::SetUp();
    fs::create_directories(dir / "res" / "Scenes");
    Write("res/PieceData.json", R"([{"PieceIdx": "X1", "Level": "2", "Shape": "Heart", "Color": "Blue"}])");
    Write("res/EnemyData.json", R"([{"SpritePath": "Opal"}, {"SpritePath": "Opal"}])");
    for (const char* name : {"Piece/Level1/X1", "Piece/Level2/X1", "Piece/Level3/X1", "Enemy/Opal"})
      Art(name, "#3366cc");
  }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  // A sprite of one colour; its gradient's id is the same in every file, as an editor would write it.
  void Art(const std::string& name, const std::string& colour, int size = 64) {
    const std::string s = std::to_string(size);
    Write("res/Art/" + name + ".svg",
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" +
              s + "\" viewBox=\"0 0 10 10\">\n<defs><linearGradient id=\"g\">" +
              "<stop offset=\"0\" stop-color=\"" + colour + "\"/></linearGradient></defs>" +
              "<rect width=\"10\" height=\"10\" fill=\"url(#g)\"/></svg>\n");
  }
};

// Art is packed by its path, each sprite keeping its own colours though the files share ids;
// clips nobody synthesised before get a tone of their own.
TEST_F(AssetGenInputTest, ArtIsPackedByItsPathAndNewClipsGetSounds) {
  Write("res/Scenes/Main.json", R"({"objects": [{"components": [
      {"type": "SpriteRenderer", "sprite": "Props/Lamp"},
      {"type": "Thing", "_iconSprites": ["UI/Star", "UI/Moon"]},
      {"type": "AudioSource", "clip": "Sounds/Chime", "clipLength": 0.25}]}]})");
  Art("Props/Lamp", "#ffcc00", 96);
  Art("UI/Star", "#ff0000");
  Art("UI/Moon", "#00ff00");
  const AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
  ASSERT_TRUE(r.ok) << r.error;
  std::string error;
  const auto atlas = engine::SpriteAtlas::Load(dir / "out/Atlas/Sprites.json", error);
  ASSERT_TRUE(atlas) << error;
  const auto page = PictureFile::Read(dir / "out/Atlas/Page0.png");
  ASSERT_TRUE(page);
  struct Case {
    const char* sprite;
    std::uint8_t r, g, b;
    float size;
  };
  for (const Case& c : {Case{"Props/Lamp", 0xff, 0xcc, 0x00, 96}, Case{"UI/Star", 0xff, 0, 0, 64},
                        Case{"UI/Moon", 0, 0xff, 0, 64}, Case{"Enemy/Opal", 0x33, 0x66, 0xcc, 64},
                        Case{"Piece/Level3/X1", 0x33, 0x66, 0xcc, 64}}) {
    const engine::SpriteAtlas::Entry* e = atlas->Find(c.sprite);
    ASSERT_NE(e, nullptr) << c.sprite;
    EXPECT_EQ(e->width, c.size) << c.sprite;
    const int x = e->x + e->w / 2, y = e->y + e->h / 2;
    EXPECT_EQ(page->At(x, y, 0), c.r) << c.sprite;
    EXPECT_EQ(page->At(x, y, 1), c.g) << c.sprite;
    EXPECT_EQ(page->At(x, y, 2), c.b) << c.sprite;
  }
  const auto chime = engine::OggVorbisFile::ReadInfo(dir / "out/Sounds/Chime.ogg", error);
  ASSERT_TRUE(chime) << error;
  EXPECT_NEAR(chime->length, 0.25f, 1e-3f);
}

// An enemy drawn larger than its own size (its table's Scale, through the scene's camera) is
// rasterized that large, its walk frames too, so that it stays crisp; its size in the world is
// still its SVG's.
TEST_F(AssetGenInputTest, LargeEnemiesAreRasterizedAtTheSizeTheCanvasDrawsThem) {
  Write("res/EnemyData.json",
        R"([{"SpritePath": "Opal", "Scale": 1.0}, {"SpritePath": "Opal", "Scale": 2.5}])");
  Write("res/Scenes/Main.json", R"({"objects": [{"components": [
      {"type": "CameraSettings", "orthographicSize": 6, "screenWidth": 1080, "screenHeight": 1920}]}]})");
  Art("Enemy/Opal_Walk1", "#3366cc");
  const AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
  ASSERT_TRUE(r.ok) << r.error;
  std::string error;
  const auto atlas = engine::SpriteAtlas::Load(dir / "out/Atlas/Sprites.json", error);
  ASSERT_TRUE(atlas) << error;
  // 160 canvas pixels a unit, 2.5 units for 100 sprite pixels: four page pixels to a sprite pixel.
  for (const char* name : {"Enemy/Opal", "Enemy/Opal_Walk1"}) {
    const engine::SpriteAtlas::Entry* e = atlas->Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->w, 256) << name;
    EXPECT_EQ(e->width, 64.0f) << name;
  }
  EXPECT_EQ(atlas->Find("Piece/Level1/X1")->w, 64);
}

// A sprite the scene or a table names is never left to a placeholder: the build stops and says
// which file to draw. Art that cannot be read names its file and member.
TEST_F(AssetGenInputTest, MissingOrBrokenArtSaysWhichFile) {
  Write("res/Scenes/Main.json",
        R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "Props/Lamp"}]}]})");
  AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(
      r.error.find("no art for sprite \"Props/Lamp\": draw " + (dir / "res/Art/Props/Lamp.svg").string()),
      std::string::npos)
      << r.error;

  fs::remove(dir / "res/Art/Enemy/Opal.svg");
  Write("res/Scenes/Main.json", "{}");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("\"Enemy/Opal\""), std::string::npos) << r.error;

  Art("Enemy/Opal", "#000000");
  Write("res/Art/UI/Broken.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12em" height="10"></svg>)");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Broken.svg: <svg>.width must be a length in pixels"), std::string::npos) << r.error;

  Write("res/Art/UI/Broken.svg", "<svg width='10' height='10'><rect/>");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Broken.svg: no root <svg> element"), std::string::npos) << r.error;

  // What librsvg itself refuses stops the build too, naming the page.
  Write("res/Art/UI/Broken.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect</svg>)");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("failed on"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(dir / "out/Atlas/Sprites.json"));
}

TEST_F(AssetGenInputTest, NamesThatWouldLeaveTheOutputFolderAreRefused) {
  for (const char* bad : {"../Escaped", "/tmp/Escaped", "UI//Gap", "UI\\\\Back"}) {
    Write("res/Scenes/Main.json", std::string(R"({"objects": [{"sprite": ")") + bad + R"("}]})");
    const AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
  }
  EXPECT_FALSE(fs::exists(dir / "Escaped.png"));
}

TEST_F(AssetGenInputTest, MissingOrBrokenInputsSayWhich) {
  Write("res/Scenes/Main.json", "{not json");
  AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Main.json"), std::string::npos) << r.error;

  Write("res/Scenes/Main.json", "{}");
  fs::remove(dir / "res/EnemyData.json");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("EnemyData.json"), std::string::npos) << r.error;

  Write("res/EnemyData.json", "[]");
  Write("res/PieceData.json", R"([{"PieceIdx": "X1", "Level": "two", "Shape": "Heart", "Color": "Blue"}])");
  r = AssetGenerator::Run(dir / "res", dir / "out");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("PieceData.json[0].Level"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace assetgen
