// The settings that let more players play, through the real binary: haptics (a short vibration on
// a merge, a lost life and a refused purchase; none when turned off) and the colour-blind palette
// (the pieces and set icons handed to the drawing recoloured), both kept with the prefs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/driver_process.h"
#include "tools/picture_file.h"

namespace {

using nlohmann::json;

class DriverAccess : public testsupport::DriverTest {
 protected:
  // Sets the settings `words` ("haptics off") in the lobby, where the panel opens; the prefs keep them.
  void Set(const std::string& words) {
    Play("settings open\nsettings " + words + "\nsettings close\n", "--seed 3");
  }

  // Continues a run of the "resume" tables (P101 at 1 gold, one enemy a stage) at the count-down
  // of stage 1 with `gold` and `pieces` ({kind, tile}), then plays `script`.
  std::vector<json> Continue(int gold, const std::vector<std::pair<std::string, int>>& pieces,
                             const std::string& script) {
    json placed = json::array();
    for (const auto& [kind, tile] : pieces)
      placed.push_back({{"kind", kind}, {"tile", tile}, {"applyDamage", 10}});
    SaveRunAtStageOne(gold, placed);
    return Play("continue\n" + script, "--seed 3 " + Data("resume"));
  }
};

TEST_F(DriverAccess, TheSwitchesTakeTheStateAskedForAndAreKeptForTheNextStart) {
  std::vector<json> d = Play(
      "dump\nsettings open\nsettings haptics off\nsettings palette colour-blind\ndump\n"
      "settings haptics off\nsettings palette colour-blind\ndump\n",
      "--seed 3");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["settings"]["haptics"], true) << "on unless turned off";
  EXPECT_EQ(d[0]["settings"]["palette"], "standard");
  EXPECT_EQ(d[0]["palette"]["recoloured"], 0);
  for (int i : {1, 2}) {  // asking for the state it is in changes nothing
    EXPECT_EQ(d[i]["settings"]["haptics"], false) << i;
    EXPECT_EQ(d[i]["settings"]["palette"], "colour-blind") << i;
    // Every piece of the 24 kinds at its level and the six colour sets' icons.
    EXPECT_EQ(d[i]["palette"]["recoloured"], 3 * 72 + 6) << i;
  }
  d = Play("dump\nsettings open\nsettings haptics on\nsettings palette standard\ndump\n", "--seed 3");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["settings"]["haptics"], false) << "kept with the prefs";
  EXPECT_EQ(d[0]["settings"]["palette"], "colour-blind");
  EXPECT_EQ(d[0]["palette"]["recoloured"], 3 * 72 + 6) << "applied at the start";
  EXPECT_EQ(d[1]["settings"]["haptics"], true);
  EXPECT_EQ(d[1]["settings"]["palette"], "standard");
  EXPECT_EQ(d[1]["palette"]["recoloured"], 0);
}

TEST_F(DriverAccess, ASettingsWordOutsideItsChoicesStopsTheScript) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"settings haptics maybe", "\"maybe\" is not on or off"},
      {"settings palette blue", "\"blue\" is not standard or colour-blind"},
      {"settings palette", "settings palette standard|colour-blind"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "bad.txt") << c.line << '\n';
    const testsupport::DriverOutput r =
        testsupport::RunProcess(std::string(MS_BINARY) + " --headless --prefs " + Prefs().string() +
                                " --script " + (dir / "bad.txt").string());
    EXPECT_EQ(r.exitCode, 2) << c.line << ": " << r.out;
    EXPECT_NE(r.out.find(c.error), std::string::npos) << c.line << ": " << r.out;
  }
}

TEST_F(DriverAccess, AMergeALostLifeAndARefusedPurchaseVibrateUnlessTurnedOff) {
  struct Case {
    const char* name;
    int gold;
    std::vector<std::pair<std::string, int>> pieces;
    const char* script;  // then `dump`
    int count;           // vibrations with haptics on
    const char* last;
  };
  std::vector<std::pair<std::string, int>> benchFull;  // seven kinds, none offered
  benchFull.reserve(7);
  for (int i = 0; i < 7; ++i) benchFull.emplace_back("P10" + std::to_string(i + 2), kBench + i);
  const std::vector<Case> cases = {
      {"a merge ticket",
       5,
       {{"P102", kBench}, {"P102", kBench + 1}, {"P102", kBench + 2}},
       "ticket 0\n",
       1,
       "merge"},
      {"a ticket without the gold", 0, {}, "buy 0\n", 1, "refused"},
      {"a ticket with the bench full", 5, benchFull, "buy 0\n", 1, "refused"},
      {"a purchase that goes through", 5, {}, "buy 0\n", 0, ""},
      {"an enemy reaching the end", 5, {}, "skip\nseconds 20\n", -1, "life"},
  };
  for (bool on : {true, false}) {
    ForgetSavedRun();
    Set(on ? "haptics on" : "haptics off");
    for (const Case& c : cases) {
      ForgetSavedRun();
      const std::vector<json> d = Continue(c.gold, c.pieces, std::string(c.script) + "dump\n");
      ASSERT_EQ(d.size(), 1u) << c.name;
      const json& h = d[0]["haptics"];
      // A lost life vibrates once for each life.
      const int want = c.count < 0 ? 10 - d[0]["run"]["life"].get<int>() : c.count;
      if (c.count < 0) EXPECT_GT(want, 0) << c.name << ": no life was lost";
      EXPECT_EQ(h["count"], on ? want : 0) << c.name << (on ? "" : ", haptics off");
      EXPECT_EQ(h["last"], on ? c.last : "") << c.name;
    }
  }
}

// The window's picture of a run with a piece of each colour set, before and after the palette is
// switched from the paused game's settings: the colour sets' pieces change, the Grey one (grey in
// both palettes) and the empty tiles do not.
TEST_F(DriverAccess, TheColourBlindPaletteRecoloursThePiecesInTheWindowAtOnce) {
  const std::vector<std::pair<std::string, int>> pieces = {{"P101", 0}, {"P102", 1}, {"P103", 2},
                                                           {"P104", 3}, {"P105", 4}, {"P106", 5}};
  json placed = json::array();
  for (const auto& [kind, tile] : pieces)
    placed.push_back({{"kind", kind}, {"tile", tile}, {"applyDamage", 10}});
  SaveRunAtStageOne(5, placed);
  const std::filesystem::path before = dir / "before.png", after = dir / "after.png";
  const testsupport::DriverOutput r =
      PlayDrawn("continue\ndump\nscreenshot " + before.string() +
                    "\npause\nsettings open\nsettings palette colour-blind\nsettings close\n"
                    "pause\nscreenshot " +
                    after.string() + "\n",
                "--seed 3 " + Data("resume"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  ASSERT_EQ(r.dumps.size(), 1u);
  const auto a = assetgen::PictureFile::Read(before), b = assetgen::PictureFile::Read(after);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, 540);
  // How far the two pictures are apart round a tile's middle: the mean of the channels' differences
  // over 24 x 24 window pixels (the default 540 x 960 window shows the camera's 24 units of height: 40
  // pixels a world unit, the origin at (270, 480)).
  const auto apart = [&](int tile) {
    const json& t = r.dumps[0]["tiles"][tile];
    const int cx = static_cast<int>(std::lround(270.0 + t["x"].get<double>() * 40.0));
    const int cy = static_cast<int>(std::lround(480.0 - t["y"].get<double>() * 40.0));
    long sum = 0;
    for (int y = cy - 12; y < cy + 12; ++y)
      for (int x = cx - 12; x < cx + 12; ++x)
        for (int c = 0; c < 3; ++c) sum += std::abs(a->At(x, y, c) - b->At(x, y, c));
    return static_cast<double>(sum) / (24.0 * 24.0 * 3.0);
  };
  const char* sets[] = {"Red", "Yellow", "Blue", "Purple", "Green"};
  for (int tile = 0; tile < 5; ++tile) EXPECT_GT(apart(tile), 8.0) << sets[tile] << " piece, tile " << tile;
  EXPECT_EQ(apart(5), 0.0) << "the Grey piece";
  EXPECT_EQ(apart(7), 0.0) << "an empty tile";
}

}  // namespace
