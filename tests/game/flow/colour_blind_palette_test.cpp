// The colour-blind palette's file: every malformed part named with its element and member, and the
// shipped file recolouring every piece sprite and set icon the art has.
#include "game/flow/colour_blind_palette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace {

using game::ColourBlindPalette;

// The identity matrix as nine numbers, the length the parser accepts, so a refusal comes from the
// part each case breaks.
constexpr const char* kMatrix = "[1, 0, 0, 0, 1, 0, 0, 0, 1]";

TEST(ColourBlindPaletteFile, AMalformedFileIsRefusedNamingWhere) {
  // A valid matrices member for the set Red alone, left open after its comma. The cases that start
  // with it add a sprites member and the closing brace, so only sprites can be at fault; "Blue" is
  // refused there because it has no matrix.
  const std::string m = std::string("{\"matrices\": {\"Red\": ") + kMatrix + "}, ";
  struct Case {
    std::string text;
    // Only the start of the message: the JSON library words the rest of a parse error itself.
    const char* error;
  };
  const Case cases[] = {
      {"{", "ColourBlindPalette.json: parse error at line 1"},
      {"[]", "ColourBlindPalette.json: matrices: missing or not an object of the sets' matrices"},
      {"{\"matrices\": {\"Red\": [1, 0]}, \"sprites\": []}",
       "ColourBlindPalette.json: matrices.Red: not an array of 9 numbers"},
      {"{\"matrices\": {\"Red\": [1, 0, 0, 0, \"1\", 0, 0, 0, 1]}, \"sprites\": []}",
       "ColourBlindPalette.json: matrices.Red[4]: not a number"},
      {m + "\"sprites\": {}}", "ColourBlindPalette.json: sprites: missing or not an array"},
      {m + "\"sprites\": [[\"Piece/Level1/P101\", \"Red\", 64, 61]]}",
       "ColourBlindPalette.json: sprites[0]: not [sprite, set, cx, cy, radius]"},
      {m + "\"sprites\": [[\"Piece/Level1/P101\", \"Blue\", 64, 61, 40]]}",
       "ColourBlindPalette.json: sprites[0][1]: \"Blue\" has no matrix"},
      {m + "\"sprites\": [[\"A\", \"Red\", 1, 1, 1], [\"B\", \"Red\", 64, -1, 40]]}",
       "ColourBlindPalette.json: sprites[1][3]: not a number of sprite pixels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(ColourBlindPalette::Parse(c.text, error).empty()) << c.text;
    // rfind from position 0 can match only at index 0, so this tests "starts with".
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
  }
}

TEST(ColourBlindPaletteFile, TheShippedFileRecoloursEveryPieceSpriteAndSetIcon) {
  const std::filesystem::path res = std::filesystem::path(MS_TEST_FIXTURES) / ".." / ".." / "Resources";
  std::stringstream text;
  text << std::ifstream(res / "ColourBlindPalette.json").rdbuf();
  std::string error;
  const auto recolours = ColourBlindPalette::Parse(text.str(), error);
  ASSERT_FALSE(recolours.empty()) << error;
  // The check goes one way: every piece needs an entry here, but an entry that no piece uses
  // passes.
  std::set<std::string> names;
  for (const auto& r : recolours) names.insert(r.sprite);
  const nlohmann::json pieces = nlohmann::json::parse(std::ifstream(res / "PieceData.json"));
  // A piece of Level 1 with PieceIdx P101 needs the sprite "Piece/Level1/P101".
  for (const auto& p : pieces)
    EXPECT_TRUE(names.count("Piece/Level" + std::to_string(p["Level"].get<int>()) + "/" +
                            p["PieceIdx"].get<std::string>()))
        << p["PieceIdx"];
  for (const char* set : {"Red", "Yellow", "Blue", "Purple", "Green", "Grey"})
    EXPECT_TRUE(names.count(std::string("UI/Set/") + set)) << set;
}

}  // namespace
