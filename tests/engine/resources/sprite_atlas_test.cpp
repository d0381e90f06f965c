/*
 * Covers the atlas index from text to lookup: Parse turns JSON into pages and named entries or
 * refuses it with a message, and Load does the same from a file while sharing one atlas between
 * loads of equal text. The label given to Parse stands at the front of its messages, whereas Load
 * is checked for the path of the file.
 */
#include "engine/resources/sprite_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The rectangle w x h is twice width x height on each axis, so swapping the two sizes would show
// in the test below.
constexpr const char* kGood = R"({"pages": ["Atlas/Page0", "Atlas/Page1"], "sprites": {
    "UI/Play": {"page": 1, "x": 2, "y": 4, "w": 256, "h": 128, "width": 128, "height": 64}}})";

TEST(SpriteAtlas, FindsEachSpriteByNameWithItsPageAndBothSizes) {
  std::string error;
  const auto atlas = SpriteAtlas::Parse(kGood, "Sprites.json", error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->Pages(), (std::vector<std::string>{"Atlas/Page0", "Atlas/Page1"}));
  const SpriteAtlas::Entry* e = atlas->Find("UI/Play");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->page, 1);
  EXPECT_EQ(e->x, 2);
  EXPECT_EQ(e->y, 4);
  EXPECT_EQ(e->w, 256);
  EXPECT_EQ(e->h, 128);
  EXPECT_EQ(e->width, 128.0f);
  EXPECT_EQ(e->height, 64.0f);
  // An unknown name gives null, not an empty entry.
  EXPECT_EQ(atlas->Find("UI/Pause"), nullptr);
}

// The index is outside input like any resource: each fault is refused with the file, the element
// and the member, and nothing of it is used.
TEST(SpriteAtlas, RefusesABrokenIndexNamingTheMember) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;
  };
  // Each row breaks one thing in an otherwise acceptable index. With a single page the only valid
  // page number is 0, hence "from 0 to 0", and a rectangle side must be at least 1.
  const std::vector<Case> cases = {
      {"not JSON", "{", "Sprites.json: parse error at line 1, column 2"},
      {"no pages", R"({"sprites": {}})",
       "Sprites.json: needs \"pages\" (an array) and \"sprites\" (an object)"},
      {"a page leaving the root", R"({"pages": ["../x"], "sprites": {}})",
       "Sprites.json: pages[0]: not a resource name (leaves the resource root)"},
      {"a page beyond the list", R"({"pages": ["P"], "sprites": {"A": {"page": 1, "x": 0, "y": 0, "w": 1,
         "h": 1, "width": 1, "height": 1}}})",
       "Sprites.json: sprites.\"A\".page: not an integer from 0 to 0"},
      {"an empty rectangle", R"({"pages": ["P"], "sprites": {"A": {"page": 0, "x": 0, "y": 0, "w": 0,
         "h": 1, "width": 1, "height": 1}}})",
       "Sprites.json: sprites.\"A\".w: not an integer from 1 to 8192"},
      {"a size of text", R"({"pages": ["P"], "sprites": {"A": {"page": 0, "x": 0, "y": 0, "w": 1,
         "h": 1, "width": "big", "height": 1}}})",
       "Sprites.json: sprites.\"A\".width: not a size above 0 and up to 8192"},
      {"a sprite that is not an object", R"({"pages": ["P"], "sprites": {"A": 3}})",
       "Sprites.json: sprites.\"A\": not an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SpriteAtlas::Parse(c.text, "Sprites.json", error), nullptr) << c.what;
    // rfind from position 0 matches only at the start, so the message must begin with the file and
    // the element; further text may follow.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
  }
}

// Every game of a bot session reads the same index: it is parsed once while its text is the same.
TEST(SpriteAtlas, ALoadOfTheSameTextSharesTheAtlas) {
  // The process id keeps test processes that run at the same time from writing the same file.
  const fs::path file = fs::temp_directory_path() / ("sprite_atlas_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << kGood;
  std::string error;
  const auto first = SpriteAtlas::Load(file, error);
  const auto second = SpriteAtlas::Load(file, error);
  ASSERT_TRUE(first) << error;
  // This compares pointers: two separate atlases with equal content would fail.
  EXPECT_EQ(first, second);
  std::ofstream(file) << R"({"pages": [], "sprites": {}})";
  const auto changed = SpriteAtlas::Load(file, error);
  ASSERT_TRUE(changed) << error;
  // `first` is still held here, so the new atlas can't happen to take over its address.
  EXPECT_NE(changed, first);
  // An index with no pages and no sprites is valid and gives an empty atlas, not an error.
  EXPECT_EQ(changed->Size(), 0u);
  fs::remove(file);
  // An earlier successful load doesn't stand in for a file that is gone.
  EXPECT_EQ(SpriteAtlas::Load(file, error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
