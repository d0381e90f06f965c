/*
 * Runs Resources against a real temporary folder tree to pin down which file a resource name leads
 * to and which names are refused. The fixture lays out a main root and a second, generated root
 * that share one sprite name, so the search order shows in the result. Failed lookups are also
 * checked through LastError, and faults of the atlas index through AtlasError.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream makes none and would write nothing without
// them. An existing file is replaced.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Each test gets its own folder tree, made in the constructor and removed in the destructor.
// `generated` is not searched until a test passes it to AddRoot.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    std::string pattern = (fs::temp_directory_path() / "resources_test_XXXXXX").string();
    base = mkdtemp(pattern.data());
    root = base / "Resources";
    generated = base / "generated";
    WriteFile(root / "PieceData.json", "[1]");
    WriteFile(root / "Settings.json", "{\"a\": 1}");
    WriteFile(root / "Piece/Level1/P001.png", "png");
    WriteFile(generated / "Sounds/Click.wav", "wav");
    WriteFile(generated / "Piece/Level1/P001.png", "shadowed");
    // Just outside the root, so that a refusal is not merely a missing file.
    WriteFile(base / "Outside.json", "secret");
  }
  ~ResourcesTest() override { fs::remove_all(base); }

  fs::path base, root, generated;
};

TEST_F(ResourcesTest, LoadsTextByName) {
  Resources r(root);
  EXPECT_EQ(r.LoadText("PieceData"), "[1]");
  // A successful load leaves no error text behind.
  EXPECT_TRUE(r.LastError().empty());

  EXPECT_FALSE(r.LoadText("EnemyData"));
  EXPECT_NE(r.LastError().find("EnemyData"), std::string::npos) << r.LastError();
}

TEST_F(ResourcesTest, TextDirReplacesTheRootForText) {
  Resources r(root);
  const fs::path data = base / "data";
  WriteFile(data / "StageEnemyData.json", "{}");
  r.SetTextDir(data);
  EXPECT_EQ(r.LoadText("StageEnemyData"), "{}");
  // Tables come only from the override, never half from the root.
  EXPECT_FALSE(r.LoadText("PieceData"));
  // Sprites still come from the roots.
  EXPECT_TRUE(r.Find("Piece/Level1/P001", "png"));

  // Limited to named tables, every other text still comes from the root.
  r.SetTextDir(data, {"StageEnemyData", "PieceData"});
  // PieceData is on the list but has no file in `data`, so it fails even though the root holds
  // PieceData.json. Settings is not on the list and still loads from the root.
  EXPECT_EQ(r.LoadText("StageEnemyData"), "{}");
  EXPECT_FALSE(r.LoadText("PieceData"));
  // The message names the override folder, which shows where the lookup was made.
  EXPECT_NE(r.LastError().find(data.string()), std::string::npos) << r.LastError();
  EXPECT_EQ(r.LoadText("Settings"), "{\"a\": 1}");
}

TEST_F(ResourcesTest, FindsFilesInRootsInOrder) {
  Resources r(root);
  EXPECT_FALSE(r.Find("Sounds/Click", "wav"));
  r.AddRoot(generated);
  EXPECT_EQ(r.Find("Sounds/Click", "wav"), generated / "Sounds/Click.wav");
  // The extension may be given with or without its dot.
  EXPECT_EQ(r.Find("Sounds/Click", ".wav"), generated / "Sounds/Click.wav");
  // Both roots hold this sprite; the one given to the constructor is searched before the added
  // one.
  EXPECT_EQ(r.Find("Piece/Level1/P001", "png"), root / "Piece/Level1/P001.png");
  EXPECT_TRUE(r.Exists("Piece/Level1/P001", "png"));
  EXPECT_FALSE(r.Exists("Piece/Level1/P999", "png"));
  EXPECT_FALSE(r.LastError().empty());
  // A folder is not a sprite.
  EXPECT_FALSE(r.Find("Piece/Level1", ""));
}

// One row of the table below: a name to refuse and a piece of the message that tells which rule
// refused it.
struct RefusedName {
  std::string name;
  const char* reason;  // part of the message
};

class RefusedNames : public ResourcesTest, public ::testing::WithParamInterface<RefusedName> {};

// The three entry points must agree on every row: LoadText and Find fail with the same reason, and
// the static IsSafeName gives the same answer without any root.
TEST_P(RefusedNames, AreNotLookedUp) {
  Resources r(root);
  const RefusedName& c = GetParam();
  EXPECT_FALSE(r.LoadText(c.name));
  EXPECT_NE(r.LastError().find(c.reason), std::string::npos) << r.LastError();
  EXPECT_FALSE(r.Find(c.name, "json"));
  EXPECT_NE(r.LastError().find(c.reason), std::string::npos) << r.LastError();
  EXPECT_FALSE(Resources::IsSafeName(c.name));
}

// "Piece/.." is refused although it would end at the root itself and not above it. The name with a
// NUL is built with its length, 9 + 1 + 4 = 14, because a plain literal would end at "PieceData".
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedNames,
    ::testing::Values(RefusedName{"", "empty"}, RefusedName{"..", "leaves"},
                      RefusedName{"../Outside", "leaves"}, RefusedName{"Piece/../../Outside", "leaves"},
                      RefusedName{"Piece/..", "leaves"},
                      RefusedName{(fs::temp_directory_path() / "x").string(), "absolute"},
                      RefusedName{"/etc/passwd", "absolute"}, RefusedName{"..\\Outside", "backslash"},
                      RefusedName{"Piece\\Level1", "backslash"},
                      RefusedName{std::string("PieceData\0.png", 14), "NUL"},
                      RefusedName{"Piece//P001", "empty part"}, RefusedName{"Piece/", "empty part"}));

// The generated root's atlas gives its sprites; a broken index is told, never half used.
TEST_F(ResourcesTest, SpritesComeFromTheAtlasOfTheGeneratedRoot) {
  WriteFile(generated / "Atlas/Sprites.json", R"({"pages": ["Atlas/Page0"], "sprites": {
      "UI/Play": {"page": 0, "x": 0, "y": 0, "w": 8, "h": 8, "width": 8, "height": 8},
      "Piece/Level1/P001": {"page": 0, "x": 0, "y": 0, "w": 8, "h": 8, "width": 8, "height": 8}}})");
  Resources r(root);
  // No folder holds a PNG for UI/Play, so the sprite can only come from the atlas, which AddRoot
  // brings in.
  EXPECT_FALSE(r.HasSprite("UI/Play"));
  r.AddRoot(generated);
  // The index is accepted although the test writes no image for Atlas/Page0.
  EXPECT_EQ(r.AtlasError(), "");
  EXPECT_TRUE(r.HasSprite("UI/Play"));
  EXPECT_NE(r.AtlasSprite("UI/Play"), nullptr);
  EXPECT_FALSE(r.HasSprite("UI/Pause"));
  // The shipped root's own PNG is in front of the atlas: it is drawn, and the sprite still exists.
  EXPECT_EQ(r.AtlasSprite("Piece/Level1/P001"), nullptr);
  EXPECT_TRUE(r.HasSprite("Piece/Level1/P001"));

  WriteFile(generated / "Atlas/Sprites.json", R"({"pages": [], "sprites": {"UI/Play": 1}})");
  // A new Resources is needed to read the rewritten index; `r` took in the earlier one at its
  // AddRoot.
  Resources broken(root);
  broken.AddRoot(generated);
  EXPECT_NE(broken.AtlasError().find("Sprites.json: sprites.\"UI/Play\": not an object"), std::string::npos)
      << broken.AtlasError();
  EXPECT_FALSE(broken.HasSprite("UI/Play"));
}

// Only a part that is exactly ".." leaves the root. A single "." part is accepted and Find still
// reaches the file, and two dots within a longer part are ordinary characters.
TEST_F(ResourcesTest, DotsInsideANameAreFine) {
  Resources r(root);
  EXPECT_TRUE(Resources::IsSafeName("Piece/./Level1/P001"));
  EXPECT_TRUE(Resources::IsSafeName("..hidden/a..b"));
  EXPECT_TRUE(r.Find("Piece/./Level1/P001", "png"));
}

}  // namespace
}  // namespace engine
