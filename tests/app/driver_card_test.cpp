// Information at a touch: a press held still opens a card about the ticket or piece under it,
// without changing what the press does otherwise; a card that stays is closed by the next tap,
// which does nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

using nlohmann::json;

// Joins two world coordinates into the "x y" text that the script's press, move and release lines
// take. Stream formatting drops trailing zeros, so 5.0 and -3.25 become "5 -3.25".
std::string Point(double x, double y) {
  std::ostringstream at;
  at << x << ' ' << y;
  return at.str();
}

// The centre of a shown widget whose path ends in `suffix`, in world units (1080 x 1920 reference
// pixels, 80 a unit).
std::string WidgetAt(const json& dump, const std::string& suffix) {
  // The first widget whose path ends in the suffix wins. The length check must come first: for a
  // path shorter than the suffix the subtraction would wrap round and compare would throw. A
  // widget at pixel (940, 960) gives (940 - 540) / 80 = 5 and (960 - 960) / 80 = 0, so "5 0".
  for (const auto& w : dump["ui"]["rects"]) {
    const std::string path = w["path"];
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return Point((w["x"].get<double>() - 540.0) / 80.0, (w["y"].get<double>() - 960.0) / 80.0);
  }
  // ADD_FAILURE marks the test failed without ending it, so a value must still be returned; "0 0"
  // only lets the script go on to be built.
  ADD_FAILURE() << "no widget " << suffix;
  return "0 0";
}

// Tiles are dumped in world units already, so unlike WidgetAt nothing is converted. The index must
// lie within the dumped tiles, because [] on a const json array does not check it.
std::string TileAt(const json& dump, std::size_t index) {
  const json& t = dump["tiles"][index];
  return Point(t["x"].get<double>(), t["y"].get<double>());
}

// Every script here starts a new game with the same seed, so positions and offers read from one
// run's dump hold for the next run that plays the same steps. The tests rely on this: they look up
// where to press in one run and press there in another.
class DriverCard : public testsupport::DriverTest {
 protected:
  // Forgets the saved run first, so that a test can call this repeatedly and no script meets the
  // pieces or gold of the one before. Returns one json for each `dump` in the script, in order.
  std::vector<json> Run(const std::string& script, const std::string& data) {
    ForgetSavedRun();
    return Play(script, "--seed 3 " + Data(data));
  }

  // Where the count-down's screen puts the first ticket, the first bench tile and board tiles.
  void SetUp() override {
    DriverTest::SetUp();
    // The positions come from the "merge" tables, but the tests on "reds" press at them too, so
    // both must lay out tiles, tickets and synergy widgets alike. A failed ASSERT here keeps the
    // test body from running with empty positions.
    const std::vector<json> d = Run("play\nframes 1\ndump\n", "merge");
    ASSERT_EQ(d.size(), 1u);
    start = d[0];
    ticket = WidgetAt(start, "/ShopPanel/Ticket1");
    bench = TileAt(start, kPlayTiles);
    board = TileAt(start, 0);
    emptyBoard = TileAt(start, 7);
  }

  // The index of the first bench tile: the board's tiles are 0 to 14 and the bench follows from
  // 15. A piece's "tile" in the dump uses the same numbering.
  static constexpr std::size_t kPlayTiles = 15;
  json start;
  // World positions as "x y" text, ready to be put into a script line.
  std::string ticket, bench, board, emptyBoard;
};

// A press held 30 frames: half a second at the driver's fixed frame time.
std::string Hold(const std::string& at) {
  // The press is left down, so a `dump` right after it sees the card while it is held; the caller
  // adds the release where the test needs one.
  return "press " + std::string(at) + "\nframes 30\n";
}

// Asks for no frames between press and release, so the press is not held still as it is in Hold.
std::string Drag(const std::string& from, const std::string& to) {
  return "press " + from + "\nmove " + to + "\nrelease " + to + "\n";
}

// Compares whole lines, not parts of them: "Damage 21 a hit" would not match "Damage 21 a hit
// (x1.2 from sets)". The card must be an object, so callers assert that before asking.
bool HasLine(const json& card, const std::string& line) {
  const auto& lines = card["lines"];
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The number of the card's "Damage N a hit" line.
double CardDamage(const json& card) {
  // Finds the first line that starts with "Damage ", which must go on with a number. The 7 skips
  // that prefix and stod stops at the first character that is not part of the number, so "Damage
  // 17.5 a hit" gives 17.5.
  for (const auto& l : card["lines"]) {
    const std::string s = l.get<std::string>();
    if (s.rfind("Damage ", 0) == 0) return std::stod(s.substr(7));
  }
  ADD_FAILURE() << "no damage line in " << card;
  return 0.0;
}

TEST_F(DriverCard, AHeldTicketShowsItsPieceAndItsReleaseStillBuysOrCancels) {
  // "merge": the shop offers only P101, a Red Spade, at 1 gold.
  struct Case {
    const char* name;
    std::string hold;  // after the count-down has begun
    std::string end;   // what the finger does next
    bool card;         // shown while held
    bool bought;
  };
  const std::string& t = ticket;
  // In "slid off" the card is still expected, since the first dump is taken before the finger
  // moves. The quick tap lasts 5 frames against the 30 of Hold: too short for a card, but it still
  // buys.
  const Case cases[] = {
      {"released on it", Hold(t), "release " + t + "\n", true, true},
      {"slid off", Hold(t), "move " + emptyBoard + "\nrelease " + emptyBoard + "\n", true, false},
      {"held while paused", "pause\n" + Hold(t), "release " + t + "\n", true, true},
      {"held by a finger", "touch began " + t + "\nframes 30\n", "touch ended " + t + "\n", true, true},
      {"held by a finger, as the window hands it on", "input touch began " + t + "\nframes 30\n",
       "input touch ended " + t + "\n", true, true},
      {"held with the mouse, as the window hands it on", "input press " + t + "\nframes 30\n",
       "input release " + t + "\n", true, true},
      {"a quick tap", "press " + t + "\nframes 5\n", "release " + t + "\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first dump falls while the press is down, the second one frame after it has ended.
    const std::vector<json> d =
        Run("play\nframes 1\n" + c.hold + "dump\n" + c.end + "frames 1\ndump\n", "merge");
    ASSERT_EQ(d.size(), 2u);
    const json& card = d[0]["info"]["card"];
    if (c.card) {
      ASSERT_TRUE(card.is_object());
      EXPECT_EQ(card["title"], "Red Spade, level 1");
      EXPECT_TRUE(HasLine(card, "Costs 1 gold")) << card;
      EXPECT_TRUE(HasLine(card, "Shoots a projectile at its target")) << card;
      EXPECT_TRUE(HasLine(card, "Release to buy, slide off to cancel")) << card;
      EXPECT_TRUE(d[0]["pieces"].empty()) << "holding buys nothing";
    } else {
      EXPECT_TRUE(card.is_null()) << card;
    }
    EXPECT_TRUE(d[1]["info"]["card"].is_null()) << "the card goes with the finger";
    EXPECT_EQ(d[1]["pieces"].size(), c.bought ? 1u : 0u);
    EXPECT_EQ(d[1]["shop"]["tickets"][0]["picked"], c.bought);
  }
}

TEST_F(DriverCard, APieceHeldStillBetweenStagesShowsItsCardUntilItMovesOrIsLetGo) {
  // Five dumps, in order: held on the bench, moved to board tile 0 with the press still down, held
  // on tile 0, released there, and held on the empty tile 7.
  const std::vector<json> d =
      Run("play\nframes 1\nbuy 0\n" + Hold(bench) + "dump\nmove " + board + "\ndump\nrelease " + board +
              "\n" + Hold(board) + "dump\nrelease " + board + "\ndump\n" + Hold(emptyBoard) +
              "dump\nrelease " + emptyBoard + "\n",
          "merge");
  ASSERT_EQ(d.size(), 5u);
  // From here `bench`, and further down `board`, name cards and hide the fixture's position
  // strings, so the script has to be built above.
  const json& bench = d[0]["info"]["card"];
  ASSERT_TRUE(bench.is_object());
  EXPECT_EQ(bench["title"], "Red Spade, level 1");
  EXPECT_TRUE(HasLine(bench, "On the bench: attacks only from the board")) << bench;
  EXPECT_TRUE(HasLine(bench, "Red set 0/4 shapes: x1.2 when complete"))
      << bench << "bench pieces count for no set";
  EXPECT_TRUE(HasLine(bench, "Sells for 3 gold")) << bench;
  // The dump's "held" is null with nothing in the hand, so 0 does mean a piece: the only one
  // bought.
  EXPECT_EQ(d[0]["held"], 0) << "the card does not take the piece out of the hand";

  EXPECT_TRUE(d[1]["info"]["card"].is_null()) << "moving it ends the card";
  EXPECT_EQ(d[1]["held"], 0) << "and the drag goes on";

  const json& board = d[2]["info"]["card"];
  ASSERT_TRUE(board.is_object());
  EXPECT_EQ(d[2]["pieces"][0]["tile"], 0);
  EXPECT_FALSE(HasLine(board, "On the bench: attacks only from the board")) << board;
  // One Red Spade counts towards two sets at once: one of the four shapes for Red and one of the
  // six colors for Spade.
  EXPECT_TRUE(HasLine(board, "Red set 1/4 shapes: x1.2 when complete")) << board;
  EXPECT_TRUE(HasLine(board, "Spade set 1/6 colors: x1.5 when complete")) << board;
  // No set is complete, so this is the piece's damage without a bonus.
  EXPECT_NEAR(CardDamage(board), 17.5, 1e-9);

  EXPECT_TRUE(d[3]["info"]["card"].is_null()) << "letting go ends it";
  EXPECT_EQ(d[3]["pieces"][0]["tile"], 0) << "and the piece stays where it was";
  EXPECT_TRUE(d[4]["info"]["card"].is_null()) << "an empty tile has no card";
}

TEST_F(DriverCard, DuringAStageALongPressShowsABoardPieceAndTheNextTapOnlyClosesIt) {
  // Buys a piece, puts it on board tile 0, skips the count-down and plays a second of the stage.
  // Both runs below start with these same steps, which is why positions from `before` can be used
  // and compared in the second.
  const std::string setup = "play\nframes 1\nbuy 0\n" + Drag(bench, board) + "skip\nseconds 1\n";
  const json before = Run(setup + "dump\n", "merge").back();
  const std::string pause = WidgetAt(before, "/PauseButton");
  // Tapped twice in the script: the first tap only closes the card, the second reaches the pause
  // button.
  const std::string tap = "press " + pause + "\nrelease " + pause + "\nframes 1\n";
  const std::vector<json> d =
      Run(setup + Hold(board) + "release " + board + "\nframes 1\ndump\n" + tap + "dump\n" + tap + "dump\n",
          "merge");
  ASSERT_EQ(d.size(), 3u);
  const json& card = d[0]["info"]["card"];
  ASSERT_TRUE(card.is_object()) << "the card stays after the release";
  EXPECT_EQ(card["title"], "Red Spade, level 1");
  // The card shows its number as text, so the tolerance leaves room for rounding to one decimal.
  EXPECT_NEAR(CardDamage(card), d[0]["pieces"][0]["applyDamage"].get<double>(), 0.05)
      << "this stage's damage";
  EXPECT_TRUE(d[0]["held"].is_null()) << "no piece is picked up during a stage";
  EXPECT_EQ(d[0]["pieces"][0]["x"], before["pieces"][0]["x"]);
  EXPECT_EQ(d[0]["pieces"][0]["y"], before["pieces"][0]["y"]);

  EXPECT_TRUE(d[1]["info"]["card"].is_null()) << "a tap closes it";
  EXPECT_FALSE(d[1]["run"]["paused"]) << "and does nothing else";
  EXPECT_TRUE(d[2]["run"]["paused"]) << "the next tap is the control's again";

  // Paused, the hold counts real time: the card opens while the game stands still.
  const json paused = Run(setup + "pause\n" + Hold(board) + "release " + board + "\ndump\n", "merge").back();
  EXPECT_EQ(paused["timeScale"], 0.0);
  EXPECT_TRUE(paused["info"]["card"].is_object());
}

TEST_F(DriverCard, ACompleteSetShowsOnItsPiecesCardsAndInTheirDamage) {
  // "reds": the four Red kinds, free. With seed 3 the first tickets offer P119, P113 and P101, and
  // the first refresh P107 on the second ticket.
  const std::string tiles[] = {TileAt(start, 0), TileAt(start, 1), TileAt(start, 2), TileAt(start, 3)};
  const std::string benches[] = {TileAt(start, kPlayTiles), TileAt(start, kPlayTiles + 1),
                                 TileAt(start, kPlayTiles + 2)};
  // The purchases fill the bench in order, so Clover, Heart and Spade go to board tiles 0, 1 and
  // 2. That empties the bench, so the Diamond bought after the refresh lands on the first bench
  // tile again and is dragged to tile 3, completing the set. The Red Spade looked at below is
  // therefore the piece on tile 2.
  std::string script = "play\nframes 1\nbuy 0\nbuy 1\nbuy 2\n";
  for (int i = 0; i < 3; ++i) script += Drag(benches[i], tiles[i]);
  script += "refresh\nbuy 1\n" + Drag(benches[0], tiles[3]);
  const std::vector<json> d =
      Run(script + Hold(tiles[2]) + "dump\nrelease " + tiles[2] + "\nskip\nseconds 1\n" + Hold(tiles[2]) +
              "release " + tiles[2] + "\nframes 1\ndump\n",
          "reds");
  ASSERT_EQ(d.size(), 2u);
  ASSERT_TRUE(d[0]["synergy"]["Red"]);
  const json& card = d[0]["info"]["card"];
  ASSERT_TRUE(card.is_object());
  EXPECT_EQ(card["title"], "Red Spade, level 1");
  EXPECT_TRUE(HasLine(card, "Red set complete: x1.2 damage")) << card;
  // The 17.5 of a Red Spade without a set, times 1.2, is 21.
  EXPECT_TRUE(HasLine(card, "Damage 21 a hit (x1.2 from sets)")) << card << "the coming stage's damage";

  const json& inStage = d[1]["info"]["card"];
  ASSERT_TRUE(inStage.is_object());
  // Looked up by tile, since the Spade was the third piece bought and is not the first in the
  // list.
  const auto piece = std::find_if(d[1]["pieces"].begin(), d[1]["pieces"].end(),
                                  [](const json& p) { return p["tile"] == 2; });
  ASSERT_NE(piece, d[1]["pieces"].end());
  EXPECT_NEAR(CardDamage(inStage), (*piece)["applyDamage"].get<double>(), 0.05);

  // The complete set's marker, in its count's place, tells the same.
  const std::string marker = WidgetAt(d[0], "/SynergyPanel/RedSynergy");
  const json set = Run(script + Hold(marker) + "dump\n", "reds").back()["info"]["card"];
  ASSERT_TRUE(set.is_object());
  EXPECT_EQ(set["title"], "Red set");
  // The shapes are listed in a fixed order, not the order of placing, which was Clover, Heart,
  // Spade, Diamond.
  EXPECT_TRUE(HasLine(set, "Counting: Spade, Diamond, Heart, Clover")) << set;
  EXPECT_TRUE(HasLine(set, "Complete: the bonus is on")) << set;
}

TEST_F(DriverCard, ASynergysCardSaysWhatCountsAndItsClosingTapMovesNoPiece) {
  const std::string red = WidgetAt(start, "/SynergyProgress/RedProgress");
  // The same drag is played twice. The first one's press is used up closing the card that stayed
  // open, so only the second moves the piece to tile 0, after which the Red count is held again.
  const std::vector<json> d =
      Run("play\nframes 1\nbuy 0\n" + Hold(red) + "release " + red + "\ndump\n" + Drag(bench, board) +
              "dump\n" + Drag(bench, board) + Hold(red) + "release " + red + "\ndump\n",
          "merge");
  ASSERT_EQ(d.size(), 3u);
  const json& empty = d[0]["info"]["card"];
  ASSERT_TRUE(empty.is_object()) << "it stays after the release";
  EXPECT_EQ(empty["title"], "Red set");
  EXPECT_TRUE(HasLine(empty, "Needs a Red piece of all 4 shapes on the board")) << empty;
  EXPECT_TRUE(HasLine(empty, "Gives every Red piece x1.2 damage")) << empty;
  EXPECT_TRUE(HasLine(empty, "Counting: none yet")) << empty << "the bench piece does not count";
  EXPECT_TRUE(HasLine(empty, "Missing: Spade, Diamond, Heart, Clover")) << empty;

  EXPECT_TRUE(d[1]["info"]["card"].is_null()) << "the drag's press closed it";
  EXPECT_EQ(d[1]["pieces"][0]["tile"], kPlayTiles) << "and moved nothing";
  EXPECT_TRUE(d[1]["held"].is_null());

  const json& one = d[2]["info"]["card"];
  ASSERT_TRUE(one.is_object());
  EXPECT_EQ(d[2]["pieces"][0]["tile"], 0) << "the next drag is the piece's again";
  EXPECT_TRUE(HasLine(one, "Counting: Spade")) << one;
  EXPECT_TRUE(HasLine(one, "Missing: Diamond, Heart, Clover")) << one;
}

TEST_F(DriverCard, AWaveEnemysCardTellsItsHitPointsSpeedAndSplit) {
  // "merge": stage 1 sends one Coal (30 hit points, speed 40) and one Coal Cluster (50, splits
  // into two Coal).
  struct Case {
    const char* slot;
    const char* title;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"/WavePreview/Slot1", "Coal", {"1 in the coming wave", "Hit points 30", "Speed 40", "Does not split"}},
      {"/WavePreview/Slot2",
       "Coal Cluster",
       {"1 in the coming wave", "Hit points 50", "Speed 40", "Splits into 2 Coal when it dies"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const std::string at = WidgetAt(start, c.slot);
    const json s = Run("play\nframes 1\n" + Hold(at) + "release " + at + "\ndump\n", "merge").back();
    const json& card = s["info"]["card"];
    ASSERT_TRUE(card.is_object());
    EXPECT_EQ(card["title"], c.title);
    // Compares the whole list, so a missing, extra or reordered line fails, which HasLine would
    // not notice.
    EXPECT_EQ(card["lines"], json(c.lines));
  }
}

TEST_F(DriverCard, ATicketsCardSaysHowItsKindAttacksFromItsStepTree) {
  // "reds": with seed 3 the tickets offer P119, P113 and P101, and after a refresh P107 on the
  // second: one Red kind of each shape, each with its own tree.
  const std::string how[] = {"Shoots a projectile at its target", "Chains through up to 3 enemies",
                             "Hits every enemy in range at once", "Slows to 60% speed for 1.5 s",
                             "Damage over time: 3 hits 0.5 s apart"};
  struct Case {
    const char* title;
    std::string setup;
    const char* ticket;
    std::vector<std::string> lines;  // of `how`, the ones the card has
  };
  const Case cases[] = {
      {"Red Clover, level 1", "", "/ShopPanel/Ticket1", {how[3], how[4]}},
      {"Red Heart, level 1", "", "/ShopPanel/Ticket2", {how[2]}},
      {"Red Spade, level 1", "", "/ShopPanel/Ticket3", {how[0]}},
      {"Red Diamond, level 1", "refresh\n", "/ShopPanel/Ticket2", {how[1]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string at = WidgetAt(start, c.ticket);
    // The ticket is still held at the dump, so nothing is bought. Each run starts anew with the
    // same seed, so the refresh brings the Diamond to the second ticket whatever the cases before
    // it did.
    const json card = Run("play\nframes 1\n" + c.setup + Hold(at) + "dump\n", "reds").back()["info"]["card"];
    ASSERT_TRUE(card.is_object());
    EXPECT_EQ(card["title"], c.title);
    for (const std::string& line : how) {
      // Every phrase is checked both ways: a card must have the lines of its own kind and none of
      // the others. For the Clover that means the slow and the damage over time, but no
      // projectile, chain or hit on all in range.
      const bool expected = std::find(c.lines.begin(), c.lines.end(), line) != c.lines.end();
      EXPECT_EQ(HasLine(card, line), expected) << line << " in " << card;
    }
  }
}

}  // namespace
