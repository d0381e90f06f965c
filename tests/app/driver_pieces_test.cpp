// Buying, dragging, merging, selling and the synergies through the real binary, as a new player
// would: every step is a driver command and every check reads a dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DriverPieces : public testsupport::DriverTest {
 protected:
  // Runs the script with the tables of fixture `data` and returns its dumps.
  std::vector<json> Run(const std::string& script, const std::string& data) {
    ForgetSavedRun();
    return Play(script, "--seed 7 " + Data(data));
  }

  // The drag of a player: press on `from`, move to `to`, release there, a frame each.
  static std::string Drag(const json& from, double x, double y) {
    std::ostringstream s;
    s << "press " << from["x"].get<double>() << ' ' << from["y"].get<double>() << "\nmove " << x << ' ' << y
      << "\nrelease " << x << ' ' << y << '\n';
    return s.str();
  }
};

bool Has(const json& sounds, const char* name) {
  for (const auto& s : sounds)
    if (s == name) return true;
  return false;
}

TEST_F(DriverPieces, BuyDragMergeByTicketAndByDropThenSell) {
  // The only shop item is P101 at 1 gold. Two pieces, the second dragged onto the board.
  std::string script = "play\nbuy 0\nbuy 1\ndump\n";
  std::vector<json> d = Run(script, "merge");
  ASSERT_EQ(d.size(), 1u);
  json s = d.back();
  ASSERT_EQ(s["pieces"].size(), 2u);
  EXPECT_EQ(s["pieces"][0]["tile"], 15) << "the bench fills in order";
  EXPECT_EQ(s["pieces"][1]["tile"], 16);
  EXPECT_FALSE(s["upgrade"]["panel"]) << "two equal pieces make no offer";
  const json boardTile = s["tiles"][4];
  script += Drag(s["pieces"][1], boardTile["x"], boardTile["y"]) + "dump\nbuy 2\ndump\n";
  d = Run(script, "merge");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1]["pieces"][1]["tile"], 4);
  EXPECT_EQ(d[1]["tiles"][16]["taken"], false);
  EXPECT_TRUE(Has(d[1]["sounds"], "PutPiece"));
  s = d[2];
  EXPECT_EQ(s["run"]["gold"], 2);
  EXPECT_EQ(s["pieces"][2]["tile"], 16) << "the freed bench tile is the first free one";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s["shop"]["tickets"][i]["picked"], true);
  EXPECT_TRUE(s["upgrade"]["panel"]);
  EXPECT_TRUE(s["upgrade"]["tickets"][0]["shown"]);
  EXPECT_EQ(s["upgrade"]["tickets"][0]["sprite"], "Piece/Level2/P201");
  EXPECT_FALSE(s["upgrade"]["tickets"][1]["shown"]) << "three equal pieces make one offer";

  // The ticket's merge lands on the board piece's tile.
  script += "ticket 0\ndump\n";
  d = Run(script, "merge");
  s = d.back();
  ASSERT_EQ(s["pieces"].size(), 1u);
  EXPECT_EQ(s["pieces"][0]["kind"], "P201");
  EXPECT_EQ(s["pieces"][0]["level"], 2);
  EXPECT_EQ(s["pieces"][0]["tile"], 4) << "the board piece is the one that stays";
  EXPECT_FALSE(s["upgrade"]["panel"]);
  EXPECT_EQ(s["tiles"][15]["taken"], false);

  // Refresh for 2 gold, then with no gold a purchase is refused with a click.
  script += "refresh\nbuy 0\ndump\n";
  d = Run(script, "merge");
  s = d.back();
  EXPECT_EQ(s["run"]["gold"], 0);
  EXPECT_EQ(s["shop"]["tickets"][0]["picked"], false);
  EXPECT_TRUE(Has(s["sounds"], "Refresh"));
  EXPECT_TRUE(Has(s["sounds"], "Click"));
  EXPECT_EQ(s["pieces"].size(), 1u);

  // Selling the level-2 piece pays 5 gold.
  script += Drag(s["pieces"][0], s["sell"]["x"], s["sell"]["y"]) + "dump\n";
  d = Run(script, "merge");
  s = d.back();
  EXPECT_EQ(s["run"]["gold"], 5);
  EXPECT_TRUE(s["pieces"].empty());
  EXPECT_EQ(s["tiles"][4]["taken"], false);

  // Three more; dropping one bench piece on another merges onto the piece dropped on.
  script += "buy 0\nbuy 1\nbuy 2\ndump\n";
  d = Run(script, "merge");
  s = d.back();
  ASSERT_EQ(s["pieces"].size(), 3u);
  script += Drag(s["pieces"][0], s["pieces"][2]["x"], s["pieces"][2]["y"]) + "dump\n";
  d = Run(script, "merge");
  s = d.back();
  ASSERT_EQ(s["pieces"].size(), 1u);
  EXPECT_EQ(s["pieces"][0]["kind"], "P201");
  EXPECT_EQ(s["pieces"][0]["tile"], 17);
}

TEST_F(DriverPieces, AFullRedSetSwitchesItsSynergyOnAndSellingOneSwitchesItOff) {
  // Four shop items, one Red kind of each shape, free; refreshes are paid by selling spares.
  const std::set<std::string> reds = {"P101", "P107", "P113", "P119"};
  std::set<std::string> placed;
  std::string script = "play\ndump\n";
  int nextBoardTile = 0;
  for (int step = 0; step < 40 && placed.size() < reds.size(); ++step) {
    const json s = Run(script, "reds").back();
    bool acted = false;
    for (int i = 0; i < 3 && !acted; ++i) {
      const json& t = s["shop"]["tickets"][i];
      if (t["picked"] || placed.count(t["kind"])) continue;
      // Buy it, then drag it from the bench (it is the last piece in play) onto the board.
      const json after = Run(script + "buy " + std::to_string(i) + "\ndump\n", "reds").back();
      const json& tile = after["tiles"][nextBoardTile++];
      script +=
          "buy " + std::to_string(i) + "\n" + Drag(after["pieces"].back(), tile["x"], tile["y"]) + "dump\n";
      placed.insert(t["kind"].get<std::string>());
      acted = true;
    }
    if (acted) continue;
    if (s["run"]["gold"].get<int>() < 2) {
      // A free piece sells for 3 gold.
      int open = 0;
      while (open < 3 && s["shop"]["tickets"][open]["picked"]) ++open;
      if (open == 3) {
        ADD_FAILURE() << "no gold and nothing to sell";
        break;
      }
      const json after = Run(script + "buy " + std::to_string(open) + "\ndump\n", "reds").back();
      script += "buy " + std::to_string(open) + "\n" +
                Drag(after["pieces"].back(), after["sell"]["x"], after["sell"]["y"]);
    }
    script += "refresh\ndump\n";
  }
  ASSERT_EQ(placed, reds);
  json s = Run(script, "reds").back();
  EXPECT_TRUE(s["synergy"]["Red"]);
  EXPECT_TRUE(s["synergy"]["markers"][0]);
  for (int i = 1; i < 10; ++i) EXPECT_FALSE(s["synergy"]["markers"][i]) << i;
  for (const json& p : s["pieces"]) EXPECT_NEAR(p["synergy"].get<double>(), 1.2, 1e-6) << p;

  // Selling one of the set switches it off again.
  script += Drag(s["pieces"][0], s["sell"]["x"], s["sell"]["y"]) + "dump\n";
  s = Run(script, "reds").back();
  EXPECT_FALSE(s["synergy"]["Red"]);
  EXPECT_FALSE(s["synergy"]["markers"][0]);
  for (const json& p : s["pieces"]) EXPECT_EQ(p["synergy"], 1.0) << p;
}

}  // namespace
