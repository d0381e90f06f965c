// What the player is told and shown around the pieces, through the real binary: the toast that
// says why an action was refused (the refusal itself unchanged), the piece in hand drawn above the
// widgets and lifted above a finger, the selling area's price, and the sounds and the burst of a
// sale and a merge. Each case starts from a saved run written here, so the board is exact.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/driver_process.h"

namespace {

using nlohmann::json;

struct Board {
  int gold = 5;
  std::vector<std::pair<std::string, int>> pieces;  // kind, tile
  std::vector<std::string> shop{"P101", "P101", "P101"};
};

// `count` pieces of `kind` on the tiles from `first` on.
void Put(Board& b, const std::string& kind, int first, int count) {
  for (int i = 0; i < count; ++i) b.pieces.emplace_back(kind, first + i);
}

class DriverFeedback : public testsupport::DriverTest {
 protected:
  // Continues the run `board` at the count-down of stage 1 ("resume": P101 at 1 gold, one-enemy
  // stages), then plays `script`.
  std::vector<json> Continue(const Board& board, const std::string& script) {
    json pieces = json::array();
    for (const auto& [kind, tile] : board.pieces)
      pieces.push_back({{"kind", kind}, {"tile", tile}, {"applyDamage", 10}});
    json shop = json::array();
    for (const std::string& kind : board.shop) shop.push_back({{"kind", kind}, {"picked", false}});
    std::ofstream(SavedRun()) << json{{"version", 1},       {"stage", 1},       {"life", 10},
                                      {"gold", board.gold}, {"playSpeed", 1},   {"paused", false},
                                      {"timeScale", 1.0},   {"adChance", true}, {"shopButton", false},
                                      {"pieces", pieces},   {"shop", shop}}
                                     .dump();
    return Play("continue\ndump\n" + script, "--seed 3 " + Data("resume"));
  }

  // The mouse's drag from `from` to (x, y): press, move, release, a frame each.
  static std::string Drag(const json& from, double x, double y) {
    std::ostringstream s;
    s << "press " << from["x"] << ' ' << from["y"] << "\nmove " << x << ' ' << y << "\nrelease " << x << ' '
      << y << '\n';
    return s.str();
  }
  static std::string DragTiles(const json& dump, int from, int to) {
    return Drag(dump["tiles"][from], dump["tiles"][to]["x"], dump["tiles"][to]["y"]);
  }
};

// Whether `names` appear in `sounds` in this order (others may come between).
bool InOrder(const json& sounds, const std::vector<std::string>& names) {
  std::size_t next = 0;
  for (const auto& s : sounds)
    if (next < names.size() && s == names[next]) ++next;
  return next == names.size();
}

TEST_F(DriverFeedback, EveryRefusalSaysWhyAndStaysRefused) {
  struct Case {
    const char* name;
    Board board;
    std::string script;  // after the continued run's first dump; `dump` at its end
    const char* toast;
  };
  Board poor;
  poor.gold = 0;
  Board oneGold;
  oneGold.gold = 1;
  Board benchOthers;  // seven kinds, none offered
  for (int i = 0; i < 7; ++i) benchOthers.pieces.emplace_back("P10" + std::to_string(i + 2), kBench + i);
  Board benchTwoEqual;  // two of the offered kind: the purchase would complete a merge
  Put(benchTwoEqual, "P101", kBench, 2);
  for (int i = 0; i < 5; ++i)
    benchTwoEqual.pieces.emplace_back("P10" + std::to_string(i + 2), kBench + 2 + i);
  Board benchMergeOffered;  // a merge on offer would free the room
  Put(benchMergeOffered, "P102", kBench, 3);
  for (int i = 0; i < 4; ++i)
    benchMergeOffered.pieces.emplace_back("P10" + std::to_string(i + 3), kBench + 3 + i);
  Board poolEmpty;  // all thirteen P101 on the board
  Put(poolEmpty, "P101", 0, 13);
  Board mergedPoolEmpty;  // three P101 on the bench (the first offer), all thirteen P201 on the board
  Put(mergedPoolEmpty, "P101", kBench, 3);
  Put(mergedPoolEmpty, "P201", 0, 13);
  Board twoEqual;
  Put(twoEqual, "P101", kBench, 2);
  Board threeTop;
  Put(threeTop, "P301", kBench, 3);
  Board twoKinds;
  twoKinds.pieces = {{"P101", kBench}, {"P102", kBench + 1}};

  const std::vector<Case> cases = {
      {"too little gold", poor, "buy 0\ndump\n", "Not enough gold: this piece costs 1"},
      {"a refresh without 2 gold", oneGold, "refresh\ndump\n", "Not enough gold: a refresh costs 2"},
      {"bench full", benchOthers, "buy 0\ndump\n", "Bench full: move a piece to the board or sell one"},
      {"bench full, the third of a merge", benchTwoEqual, "buy 0\ndump\n",
       "Bench full: move a piece to the board, then buy this third one to merge"},
      {"bench full, a merge on offer", benchMergeOffered, "buy 0\ndump\n",
       "Bench full: merge first (the Merge tickets on the left)"},
      {"no free piece of the kind", poolEmpty, "buy 0\ndump\n",
       "No free piece of that kind: all 13 are in play"},
      {"a ticket's merge that cannot be placed", mergedPoolEmpty, "ticket 0\ndump\n",
       "This merge cannot be placed: all 13 of the next piece are in play"},
      {"a drop's merge that cannot be placed", mergedPoolEmpty, "DRAG 15 16\ndump\n",
       "This merge cannot be placed: all 13 of the next piece are in play"},
      {"a drop on an equal piece without a third", twoEqual, "DRAG 15 16\ndump\n",
       "A merge needs a third equal piece"},
      {"a drop on an equal level-3 piece", threeTop, "DRAG 15 16\ndump\n", "Level 3 pieces do not merge"},
      {"a drop on another kind", twoKinds, "DRAG 15 16\ndump\n",
       "That tile is taken: drop on a free tile or an equal piece"},
      {"a drag during a stage", threeTop, "skip\npress -3.6 -8.6\nmove -3.6 -7.6\ndump\n",
       "Pieces move only between stages"},
      {"a merge ticket during a stage", benchMergeOffered, "skip\nticket 0\ndump\n",
       "Pieces merge only between stages"},
  };
  for (const Case& c : cases) {
    ForgetSavedRun();
    const json before = Continue(c.board, "").at(0);
    ASSERT_EQ(before["pieces"].size(), c.board.pieces.size()) << c.name << ": the saved board";
    EXPECT_TRUE(before["ui"]["toast"].is_null()) << c.name;
    std::string script = c.script;
    if (const auto at = script.find("DRAG 15 16\n"); at != std::string::npos)
      script.replace(at, 11, DragTiles(before, kBench, kBench + 1));
    ForgetSavedRun();
    const std::vector<json> d = Continue(c.board, script);
    ASSERT_EQ(d.size(), 2u) << c.name;
    const json& after = d[1];
    EXPECT_EQ(after["ui"]["toast"], c.toast) << c.name;
    // Refused stays refused: the board, the gold and the shop are as they were.
    EXPECT_EQ(after["pieces"].size(), before["pieces"].size()) << c.name;
    for (std::size_t i = 0; i < before["pieces"].size(); ++i) {
      EXPECT_EQ(after["pieces"][i]["kind"], before["pieces"][i]["kind"]) << c.name;
      EXPECT_EQ(after["pieces"][i]["tile"], before["pieces"][i]["tile"]) << c.name;
      EXPECT_EQ(after["pieces"][i]["x"], before["pieces"][i]["x"]) << c.name;
      EXPECT_EQ(after["pieces"][i]["y"], before["pieces"][i]["y"]) << c.name;
    }
    EXPECT_EQ(after["run"]["gold"], before["run"]["gold"]) << c.name;
    EXPECT_EQ(after["shop"]["tickets"], before["shop"]["tickets"]) << c.name;
  }
}

TEST_F(DriverFeedback, AToastFadesAwayAndATapOnAPieceDuringAStageSaysNothing) {
  Board b;
  Put(b, "P101", kBench, 1);
  b.gold = 0;
  const std::vector<json> d =
      Continue(b,
               "buy 0\ndump\nframes 60\ndump\nseconds 3\ndump\nskip\npress -3.6 -8.6\nframes 30\n"
               "release -3.6 -8.6\ndump\n");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[1]["ui"]["toast"], "Not enough gold: this piece costs 1");
  EXPECT_EQ(d[2]["ui"]["toast"], "Not enough gold: this piece costs 1") << "still showing after a second";
  EXPECT_TRUE(d[3]["ui"]["toast"].is_null()) << "gone after a few seconds";
  EXPECT_TRUE(d[4]["ui"]["toast"].is_null()) << "a press that does not drag is no attempt to move";
}

TEST_F(DriverFeedback, APieceInHandIsDrawnOverTheWidgetsAndLiftedAboveAFingerButDropsAtIt) {
  Board b;
  Put(b, "P201", kBench, 1);
  const json start = Continue(b, "").at(0);
  const json sell = start["sell"];
  const json board = start["tiles"][4];
  std::ostringstream s;
  // The mouse: over the selling area the piece is drawn where it is, above the widgets.
  s << "press -3.6 -8.6\nmove " << sell["x"] << ' ' << sell["y"] << "\ndump\nrelease -3.6 -8.6\ndump\n";
  // A finger: drawn above it, the drop point marked at the finger; it drops where the finger is.
  s << "touch began -3.6 -8.6\ntouch moved " << board["x"] << ' ' << board["y"] << "\ndump\ntouch ended "
    << board["x"] << ' ' << board["y"] << "\ndump\n";
  ForgetSavedRun();
  const std::vector<json> d = Continue(b, s.str());
  ASSERT_EQ(d.size(), 5u);
  const json& mouse = d[1]["drag"];
  ASSERT_TRUE(mouse.is_object());
  EXPECT_TRUE(mouse["overUi"]);
  EXPECT_FALSE(mouse["lifted"]);
  EXPECT_EQ(mouse["drawX"], sell["x"]);
  EXPECT_EQ(mouse["drawY"], sell["y"]);
  EXPECT_TRUE(mouse["mark"].is_null());
  EXPECT_EQ(mouse["sellPrice"], "+5 gold") << "a level-2 piece sells for 5";
  EXPECT_TRUE(d[1]["ui"]["sellArea"]);
  EXPECT_TRUE(d[2]["drag"].is_null());
  EXPECT_EQ(d[2]["pieces"][0]["tile"], kBench);

  const json& finger = d[3]["drag"];
  ASSERT_TRUE(finger.is_object());
  EXPECT_TRUE(finger["lifted"]);
  EXPECT_EQ(finger["x"], board["x"]);
  EXPECT_EQ(finger["y"], board["y"]);
  EXPECT_EQ(finger["drawX"], board["x"]);
  EXPECT_GT(finger["drawY"].get<double>(), board["y"].get<double>() + 1.0) << "clear of the finger";
  EXPECT_EQ(finger["mark"], (json{{"x", board["x"]}, {"y", board["y"]}}));
  EXPECT_EQ(d[4]["pieces"][0]["tile"], 4) << "the drop is at the finger, not where the piece is drawn";
  EXPECT_TRUE(d[4]["drag"].is_null());
}

TEST_F(DriverFeedback, ASaleSoundsAfterItsCoinsAndAMergeSoundsAndBurstsOnTheNewPiece) {
  Board b;
  Put(b, "P101", kBench, 4);
  const json start = Continue(b, "").at(0);
  std::ostringstream s;
  s << Drag(start["tiles"][kBench + 3], start["sell"]["x"], start["sell"]["y"]) << "dump\n"
    << DragTiles(start, kBench, kBench + 1) << "dump\n";
  ForgetSavedRun();
  const std::vector<json> d = Continue(b, s.str());
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1]["run"]["gold"], 8);
  EXPECT_TRUE(InOrder(d[1]["sounds"], {"SpendMoney", "PutPiece", "Sell"})) << d[1]["sounds"];
  EXPECT_FALSE(InOrder(d[1]["sounds"], {"Merge"}));

  const json& merged = d[2];
  ASSERT_EQ(merged["pieces"].size(), 1u);
  EXPECT_EQ(merged["pieces"][0]["kind"], "P201");
  EXPECT_TRUE(InOrder(merged["sounds"], {"Merge", "PutPiece"})) << merged["sounds"];
  EXPECT_FALSE(InOrder(merged["sounds"], {"Sell"}));
  bool burst = false;
  for (const auto& e : merged["effects"])
    burst = burst || (e["name"] == "Merge" && e["x"] == merged["pieces"][0]["x"] &&
                      e["y"] == merged["pieces"][0]["y"]);
  EXPECT_TRUE(burst) << merged["effects"];

  // A ticket's merge sounds too.
  Board three;
  Put(three, "P101", kBench, 3);
  ForgetSavedRun();
  const json ticket = Continue(three, "ticket 0\ndump\n").at(1);
  EXPECT_EQ(ticket["pieces"].size(), 1u);
  EXPECT_TRUE(InOrder(ticket["sounds"], {"Merge"})) << ticket["sounds"];
}

// A merge that makes a top-level piece sounds its rise over the merge; one below the top only merges.
TEST_F(DriverFeedback, AMergeToTheTopLevelSoundsALevelUp) {
  struct Case {
    const char* kind;
    const char* made;
    bool levelUp;
  };
  for (const Case& c : {Case{"P101", "P201", false}, Case{"P201", "P301", true}}) {
    Board three;
    Put(three, c.kind, kBench, 3);
    ForgetSavedRun();
    const json merged = Continue(three, "ticket 0\ndump\n").at(1);
    ASSERT_EQ(merged["pieces"].size(), 1u) << c.kind;
    EXPECT_EQ(merged["pieces"][0]["kind"], c.made);
    EXPECT_TRUE(InOrder(merged["sounds"], {"Merge"})) << merged["sounds"];
    EXPECT_EQ(InOrder(merged["sounds"], {"LevelUp"}), c.levelUp) << c.kind << ": " << merged["sounds"];
  }
}

}  // namespace
