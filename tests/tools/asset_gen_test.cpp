#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/audio/wav_info.h"
#include "engine/resources/resources.h"
#include "tools/asset_gen/asset_generator.h"
#include "tools/asset_gen/png_codec.h"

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

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  for (const char* sound : {"Bg", "PlayBtn", "Click", "SpendMoney", "Refresh", "PutPiece", "SpendLife"})
    named.clipLengths[std::string("Sounds/") + sound];
  return named;
}

class AssetGenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out = fs::temp_directory_path() / ("ms_asset_gen_" + std::to_string(::getpid()));
    fs::remove_all(out);
    result = AssetGenerator::Run(app::DefaultResourceRoot(), out);
  }
  static void TearDownTestSuite() { fs::remove_all(out); }

  static fs::path Sprite(const std::string& name) { return out / (name + ".png"); }
  static fs::path Clip(const std::string& name) { return out / (name + ".wav"); }

  static inline fs::path out;
  static inline AssetGenerator::Result result;
};

TEST_F(AssetGenTest, EverySpriteNamedByTablesAndSceneIsAReadablePicture) {
  ASSERT_TRUE(result.ok) << result.error;
  const Named named = NamedByShippedResources();
  EXPECT_GE(named.sprites.size(), 72u * 3 + 6 + 3);
  for (const std::string& name : named.sprites) {
    std::string error;
    const auto image = PngCodec::ReadFile(Sprite(name), error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_GE(image->width, 64) << name;
    EXPECT_GE(image->height, 64) << name;
    int opaque = 0;
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] == 255 ? 1 : 0;
    EXPECT_GT(opaque, image->width * image->height / 8) << name << " is nearly empty";
  }
}

TEST_F(AssetGenTest, EveryClipIsMono16BitPcmOfTheLengthTheSceneGives) {
  ASSERT_TRUE(result.ok) << result.error;
  for (const auto& [clip, lengths] : NamedByShippedResources().clipLengths) {
    std::string error;
    const auto info = engine::WavInfo::ReadFile(Clip(clip), error);
    ASSERT_TRUE(info) << clip << ": " << error;
    EXPECT_EQ(info->format, 1) << clip;
    EXPECT_EQ(info->bitsPerSample, 16) << clip;
    EXPECT_EQ(info->channels, 1) << clip;
    EXPECT_GT(info->length, 0.05f) << clip;
    for (const float length : lengths) EXPECT_NEAR(info->length, length, 1e-3f) << clip << " in the scene";
  }
}

TEST_F(AssetGenTest, BackgroundIsAFewSecondsAndLoopsWithoutASeam) {
  ASSERT_TRUE(result.ok) << result.error;
  const std::vector<std::uint8_t> bytes = Bytes(Clip("Sounds/Bg"));
  std::string error;
  const auto info = engine::WavInfo::ReadFile(Clip("Sounds/Bg"), error);
  ASSERT_TRUE(info) << error;
  EXPECT_GE(info->length, 3.0f);
  EXPECT_LE(info->length, 40.0f);
  const auto sample = [&](std::size_t frame) {
    const std::size_t at = info->dataOffset + 2 * frame;
    return static_cast<int>(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
  };
  // The step from the last sample to the first is no bigger than steps inside the clip.
  int largestStep = 0;
  for (std::size_t f = 1; f < info->frames; ++f)
    largestStep = std::max(largestStep, std::abs(sample(f) - sample(f - 1)));
  EXPECT_LE(std::abs(sample(0) - sample(info->frames - 1)), largestStep);
  EXPECT_GT(largestStep, 0);
}

TEST_F(AssetGenTest, LooksAndSoundsAreDistinct) {
  ASSERT_TRUE(result.ok) << result.error;
  // Levels of one kind differ, and so do kinds of different shape or colour.
  const std::vector<std::string> sprites = {
      "Piece/Level1/P101", "Piece/Level2/P101", "Piece/Level3/P101", "Piece/Level1/P102", "Piece/Level1/P107",
      "Piece/Level1/P113", "Piece/Level1/P119", "Enemy/Coal",        "Enemy/Ruby",        "UI/Speed1",
      "UI/Speed2",         "UI/Speed3",         "Board/PlayTile",    "Board/WaitTile"};
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : sprites) EXPECT_TRUE(seen.insert(Bytes(Sprite(name))).second) << name;
  std::set<std::vector<std::uint8_t>> sounds;
  for (const char* sound : {"Bg", "PlayBtn", "Click", "SpendMoney", "Refresh", "PutPiece", "SpendLife"})
    EXPECT_TRUE(sounds.insert(Bytes(Clip(std::string("Sounds/") + sound))).second) << sound;
}

TEST_F(AssetGenTest, SameInputsGiveTheSameBytes) {
  ASSERT_TRUE(result.ok) << result.error;
  const fs::path again = out.string() + "_again";
  const AssetGenerator::Result second = AssetGenerator::Run(app::DefaultResourceRoot(), again);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.sprites, result.sprites);
  EXPECT_EQ(second.sounds, result.sounds);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path twin = again / fs::relative(entry.path(), out);
    EXPECT_EQ(Bytes(entry.path()), Bytes(twin)) << twin;
    ++compared;
  }
  EXPECT_EQ(compared, result.sprites + result.sounds);
  fs::remove_all(again);
}

// The build's own output, as the game sees it: the shipped root first, the generated one after.
TEST(GeneratedResources, TheGameFindsEveryNamedSpriteAndClip) {
  const std::string generated = app::GeneratedResourceRoot();
  if (generated.empty() || !fs::is_directory(generated)) GTEST_SKIP() << "built without generated resources";
  engine::Resources resources(app::DefaultResourceRoot());
  resources.AddRoot(generated);
  const Named named = NamedByShippedResources();
  for (const std::string& name : named.sprites) EXPECT_TRUE(resources.Exists(name, "png")) << name;
  for (const auto& [clip, lengths] : named.clipLengths) EXPECT_TRUE(resources.Exists(clip, "wav")) << clip;
}

// A fixture folder with a table and a scene of its own.
class AssetGenInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ms_asset_gen_in_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "res" / "Scenes");
    Write("res/PieceData.json", R"([{"PieceIdx": "X1", "Level": "2", "Shape": "Heart", "Color": "Blue"}])");
    Write("res/EnemyData.json", R"([{"SpritePath": "Opal"}, {"SpritePath": "Opal"}])");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;
};

TEST_F(AssetGenInputTest, UnknownNamesGetSpritesAndSoundsOfTheirOwn) {
  Write("res/Scenes/Main.json", R"({"objects": [{"components": [
      {"type": "SpriteRenderer", "sprite": "Props/Lamp"},
      {"type": "Thing", "_iconSprites": ["UI/Star", "UI/Moon"]},
      {"type": "AudioSource", "clip": "Sounds/Chime", "clipLength": 0.25}]}]})");
  const AssetGenerator::Result r = AssetGenerator::Run(dir / "res", dir / "out");
  ASSERT_TRUE(r.ok) << r.error;
  for (const char* png :
       {"Props/Lamp", "UI/Star", "UI/Moon", "Piece/Level1/X1", "Piece/Level3/X1", "Enemy/Opal"})
    EXPECT_TRUE(fs::exists(dir / "out" / (std::string(png) + ".png"))) << png;
  EXPECT_NE(Bytes(dir / "out/UI/Star.png"), Bytes(dir / "out/UI/Moon.png"));
  std::string error;
  const auto chime = engine::WavInfo::ReadFile(dir / "out/Sounds/Chime.wav", error);
  ASSERT_TRUE(chime) << error;
  EXPECT_NEAR(chime->length, 0.25f, 1e-3f);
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
