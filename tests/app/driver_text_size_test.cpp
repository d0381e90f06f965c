// The text size through the real binary: the switch steps through 100, 125 and 150 %, is kept with
// the prefs, and every widget text is drawn at the size chosen; at 100 % the window draws exactly
// what it drew before the setting existed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

using nlohmann::json;

constexpr const char* kSwitchLabel = "/Canvas/SettingsPanel/Box/TextSizeButton/Label";
constexpr const char* kResetLabel = "/Canvas/SettingsPanel/Box/ResetBest/Label";

// Adds a drawn run to the base fixture's Play: PlayDrawn starts the binary through RunProcess with
// the offscreen video driver, and hands back exit code, output and dumps together, so a test must
// check the exit code itself.
class DriverTextSize : public testsupport::DriverTest {
 protected:
  // `script` in the window, under the offscreen video driver.
  testsupport::DriverOutput PlayDrawn(const std::string& script, const std::string& options = "--seed 3") {
    const std::filesystem::path file = dir / "script.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the process below reads it.
    std::ofstream(file) << script;
    return testsupport::RunProcess("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                   std::string(MS_BINARY) + " --silent --prefs " + Prefs().string() +
                                   " --script " + file.string() + " " + options);
  }
};

// Returns the first widget with this path, as a reference into `dump`, so the dump must outlive
// the result. A missing path records a failure without stopping the test and yields a null value;
// the static keeps that reference valid.
const json& Widget(const json& dump, const std::string& path) {
  for (const json& w : dump["ui"]["rects"])
    if (w["path"] == path) return w;
  static const json none;
  ADD_FAILURE() << path << " is not shown";
  return none;
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DriverTextSize, TheSwitchTakesTheSizeAskedForScalesEveryTextAndIsKeptForTheNextStart) {
  struct Case {
    const char* size;
    int percent;
    // The caption scales with the percentage: 44 * 150 / 100 = 66 and 44 * 125 / 100 = 55.
    int resetFont;  // the reset's caption, 44 at 100 %
  };
  // From 150 to 125 goes once round through 100.
  const Case cases[] = {{"150", 150, 66}, {"125", 125, 55}, {"125", 125, 55}, {"100", 100, 44}};
  // The first dump comes before any size is chosen and shows the default. Each case then adds one
  // dump, so four cases give five dumps and case i is read from d[i + 1].
  std::string script = "dump\nsettings open\n";
  for (const Case& c : cases) script += std::string("settings text ") + c.size + "\ndump\n";
  // The closing 150 has no dump of its own. It differs from both the default and the last case's
  // 100, so the second start can show 150 only if it was stored.
  const std::vector<json> d = Play(script + "settings text 150\nsettings close\n", "--seed 3");
  ASSERT_EQ(d.size(), std::size(cases) + 1);
  EXPECT_EQ(d[0]["settings"]["text"], 100) << "100 % by default";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.size);
    const json& dump = d[i + 1];
    EXPECT_EQ(dump["settings"]["text"], c.percent);
    EXPECT_EQ(Widget(dump, kSwitchLabel)["text"]["text"], "Text size: " + std::to_string(c.percent) + "%");
    EXPECT_EQ(Widget(dump, kResetLabel)["text"]["fontSize"], c.resetFont);
  }
  // Kept with the prefs: the next start begins at 150 %.
  const std::vector<json> next = Play("settings open\ndump\n", "--seed 3");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["settings"]["text"], 150);
  EXPECT_EQ(Widget(next[0], kResetLabel)["text"]["fontSize"], 66);
}

TEST_F(DriverTextSize, AStoredSizeThatIsNotOneOfOursIsTheDefault) {
  // The values go into the JSON as they stand: three are numbers outside the offered sizes, and
  // the last brings its own quotes, making it a string where a number belongs.
  for (const char* stored : {"130", "0", "-125", "\"large\""}) {
    SCOPED_TRACE(stored);
    // Opening the file truncates it, so each round starts from this one setting and not from what
    // the previous run left there.
    std::ofstream(Prefs()) << "{\"TextSize\": " << stored << "}";
    const std::vector<json> d = Play("dump\n", "--seed 3");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["settings"]["text"], 100);
  }
}

TEST_F(DriverTextSize, APanelThatHoldsReadingTakesItsLargerPlaceAboveOneHundredPercent) {
  // The guide's panel: the scene's place at 100 %, its larger one at 125 and 150 %, and the
  // scene's again when the size goes back down.
  struct Case {
    // Sizes are separated by spaces: "150 100" becomes two commands, going up and back down within
    // one run.
    const char* sizes;  // chosen in the lobby, in this order
    float width, height;
  };
  const Case cases[] = {
      {"100", 600.0f, 460.0f}, {"150", 660.0f, 640.0f}, {"125", 660.0f, 640.0f}, {"150 100", 600.0f, 460.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizes);
    std::string script = "guide\nsettings open\n";
    std::istringstream sizes(c.sizes);
    // A frame is played after each choice, so the larger size is in effect for a frame before the
    // next one replaces it.
    for (std::string size; sizes >> size;) script += "settings text " + size + "\nframes 1\n";
    // Only the saved run is dropped between cases. The prefs may still hold the previous case's
    // size, which does no harm because each case chooses its own.
    ForgetSavedRun();
    const std::vector<json> d = Play(script + "settings close\nplay\nframes 2\ndump\n", "--seed 3");
    ASSERT_EQ(d.size(), 1u);
    // The panel's size is compared only at this step of the guide, so a guide standing elsewhere
    // stops the test here.
    ASSERT_EQ(d[0]["guide"]["step"], "buy");
    const json& panel = Widget(d[0], "/Canvas/GuidePanel");
    EXPECT_EQ(panel["width"], c.width);
    EXPECT_EQ(panel["height"], c.height);
  }
}

TEST_F(DriverTextSize, InTheWindowALongTextGrowsAndAFittingOneStaysInItsBox) {
  // The settings' reset caption has room to grow; the count-down's "Next Stage" fits its slot.
  const std::string script =
      "settings open\nsettings text 100\ndump\nsettings text 150\ndump\n"
      "settings close\nplay\nframes 2\ndump\n";
  const testsupport::DriverOutput r = PlayDrawn(script);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  ASSERT_EQ(r.dumps.size(), 3u);
  const json& small = Widget(r.dumps[0], kResetLabel)["text"];
  const json& large = Widget(r.dumps[1], kResetLabel)["text"];
  // The font grows by 1.5, but the drawn ink need not follow exactly, so more than 1.4 times is
  // enough. In whole numbers, a width of 101 must be beaten by more than 1414 / 10 = 141.
  EXPECT_GT(large["inkWidth"].get<int>(), small["inkWidth"].get<int>() * 14 / 10);
  EXPECT_GT(large["inkHeight"].get<int>(), small["inkHeight"].get<int>() * 14 / 10);
  const json& next = Widget(r.dumps[2], "/Canvas/CountPanel/NextStageText");
  EXPECT_GT(next["text"]["fontSize"].get<int>(), 36) << "grown from its own size";
  // The third dump is still at 150 %. One unit of slack allows for rounding at the edges of the
  // box.
  EXPECT_LE(next["text"]["inkWidth"].get<float>(), next["width"].get<float>() + 1.0f);
  EXPECT_LE(next["text"]["inkHeight"].get<float>(), next["height"].get<float>() + 1.0f);
}

TEST_F(DriverTextSize, At100PercentTheWindowDrawsWhatItDrewBeforeTheSizeChanged) {
  const std::filesystem::path untouched = dir / "untouched.png";
  const std::filesystem::path back = dir / "back.png";
  const std::filesystem::path large = dir / "large.png";
  ASSERT_EQ(PlayDrawn("play\nframes 2\nscreenshot " + untouched.string() + "\n").exitCode, 0);
  ForgetSavedRun();
  // The large picture starts without stored prefs, as the untouched one did, so the chosen size is
  // what sets them apart.
  std::filesystem::remove(Prefs());
  ASSERT_EQ(PlayDrawn("settings open\nsettings text 150\nsettings close\nplay\nframes 2\nscreenshot " +
                      large.string() + "\n")
                .exitCode,
            0);
  // The prefs stay this time: they hold 150 from the run before, so choosing 100 really has to
  // undo it.
  ForgetSavedRun();
  ASSERT_EQ(PlayDrawn("settings open\nsettings text 100\nsettings close\nplay\nframes 2\nscreenshot " +
                      back.string() + "\n")
                .exitCode,
            0);
  // Without this check the equality below would also hold if the size had no effect on the picture
  // at all.
  EXPECT_NE(Bytes(large), Bytes(untouched)) << "150 % draws larger texts";
  EXPECT_EQ(Bytes(back), Bytes(untouched)) << "back at 100 %, the same picture";
}

}  // namespace
