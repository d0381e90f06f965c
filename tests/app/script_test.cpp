/*
 * Feeds literal text and argument lists to the script parser, the script formatter and the option
 * parser, and checks what comes back. ParseScript and ParseOptions both report failure through an
 * error string that is empty on success, so a test can stop on it before reading the parsed
 * fields. Formatting is checked by round trip: a Command becomes one line of text through
 * FormatCommand, ParseScript reads that line, and the values must equal the ones put in.
 */
#include "app/driver/script.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
  const Script s = ParseScript(
      "# a scenario\n\nplay\nframes 30\nseconds 1.5\npress 1 -2.5\nmove 2 3\nrelease 2 3\n"
      "touch began 0 0\nbuy 2\nrefresh\nclose-shop\nticket 0\nad accept\nad decline\nad finish\n"
      "ad close\nspeed\npause\nskip\ndump\r\n",
      "s.txt");
  ASSERT_EQ(s.error, "");
  // Guards the indexing below, which goes up to commands[18]. The script has 21 lines; the comment
  // and the blank line yield no command, which leaves 19.
  ASSERT_EQ(s.commands.size(), 19u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Play);
  EXPECT_EQ(s.commands[0].line, 3);
  // An argument lands in the field its command uses: the count for frames and buy, seconds for
  // seconds, x and y for a pointer, and text for a touch phase.
  EXPECT_EQ(s.commands[1].count, 30);
  EXPECT_DOUBLE_EQ(s.commands[2].seconds, 1.5);
  EXPECT_FLOAT_EQ(s.commands[3].y, -2.5f);
  EXPECT_EQ(s.commands[6].text, "began");
  EXPECT_EQ(s.commands[7].count, 2);
  EXPECT_EQ(s.commands[11].kind, CommandKind::AdAccept);
  EXPECT_EQ(s.commands[14].kind, CommandKind::AdClose);
  // This line ends in "\r\n", so the carriage return must be dropped before the word is matched.
  EXPECT_EQ(s.commands[18].kind, CommandKind::Dump);
}

TEST(Script, BadLinesNameTheLine) {
  struct Case {
    // A std::string rather than a char pointer, because one case holds a NUL byte; its length of
    // 19 is given explicitly, or the text would end at the "a".
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"play\njump\n", "s.txt:2: unknown command \"jump\""},
      {"frames\n", "s.txt:1: expected: frames N"},
      {"frames -1\n", "s.txt:1: \"-1\" is not a count of frames"},
      {"seconds x\n", "s.txt:1: \"x\" is not a number of seconds"},
      {"press 1\n", "s.txt:1: expected: press|move|release X Y"},
      {"touch poke 1 2\n", "s.txt:1: \"poke\" is not a touch phase"},
      {"ad maybe\n", "s.txt:1: \"maybe\" is not one of accept, decline, finish, close"},
      {"# c\nplay extra\n", "s.txt:2: expected: play"},
      {"frame-time -0.1\n", "s.txt:1: \"-0.1\" is not a frame time in seconds"},
      {"input jump 1 2\n", "s.txt:1: \"jump\" is not one of press, move, release, touch"},
      {"input press 1\n", "s.txt:1: expected: input press|move|release X Y [BUTTON]"},
      {"input touch poke 1 2\n", "s.txt:1: \"poke\" is not a touch phase"},
      {"input move 1 2 10\n", "s.txt:1: \"10\" is not a button or finger from 0 to 9"},
      {"new-run\n", "s.txt:1: expected: new-run yes|no"},
      {"new-run maybe\n", "s.txt:1: \"maybe\" is not yes or no"},
      {"stats open\n", "s.txt:1: \"open\" is not a control of the run's panel"},
      {"history\n", "s.txt:1: expected: history open|close"},
      {"history shut\n", "s.txt:1: \"shut\" is not a control of the history"},
      {"settings text\n", "s.txt:1: expected: settings open|close|"},
      {"settings text 110\n", "s.txt:1: \"110\" is not a text size (100, 125, 150)"},
      {"settings text 125 more\n", "s.txt:1: expected: settings open|close|"},
      {"data \"/no/end\n", "s.txt:1: a quoted word has no closing quote"},
      {"data \"/a\"b\n", "s.txt:1: a quoted word is followed by more text"},
      {"data \"/a\\qb\"\n", "s.txt:1: a quoted word has a bad escape"},
      {"data \"/a\\x0\"\n", "s.txt:1: a quoted word has a bad escape"},
      {"data \"/a\\x00b\"\n", "s.txt:1: a quoted word has a bad escape"},
      {std::string("screenshot a\0b.png\n", 19), "s.txt:1: the line holds a NUL byte"},
      {"seed 9223372036854775808\n", "s.txt:1: \"9223372036854775808\" is not a non-negative integer"},
      {"seed \xfb\n", "s.txt:1: \"\\xFB\" is not a non-negative integer"},
  };
  for (const Case& c : cases) {
    const Script s = ParseScript(c.text, "s.txt");
    // A substring search, since some cases give only the start of a longer message, as with the
    // usage line of settings.
    EXPECT_NE(s.error.find(c.error), std::string::npos) << c.text << " -> " << s.error;
    EXPECT_TRUE(s.commands.empty());
  }
}

// What the window's recorder writes reads back to the same frame times and pointers.
TEST(Script, RecordedFramesAndPointersFormatAndParseBack) {
  Command frame;
  frame.kind = CommandKind::FrameTime;
  // The field is a double but the value starts as a float, so the check below narrows it back
  // before comparing.
  frame.seconds = static_cast<double>(0.0171234f);
  Command touch;
  touch.kind = CommandKind::InputTouch;
  touch.text = "began";
  touch.x = -3.14159f;
  touch.y = 7.1f;
  // For pointer input the count holds the finger or button, from 0 to 9.
  touch.count = 2;
  Command press;
  press.kind = CommandKind::InputPress;
  press.x = 0.1f;
  press.y = -0.2f;
  const Script s = ParseScript(
      FormatCommand(frame) + "\n" + FormatCommand(touch) + "\n" + FormatCommand(press) + "\n", "s.txt");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 3u);
  // Exact equality, not a tolerance: the text must carry enough digits to give back the very same
  // float.
  EXPECT_EQ(static_cast<float>(s.commands[0].seconds), 0.0171234f);
  EXPECT_EQ(s.commands[1].kind, CommandKind::InputTouch);
  EXPECT_EQ(s.commands[1].text, "began");
  EXPECT_EQ(s.commands[1].x, -3.14159f);
  EXPECT_EQ(s.commands[1].y, 7.1f);
  EXPECT_EQ(s.commands[1].count, 2);
  // The number is written in its short form, 0.1 and not the float's longer expansion, and a
  // button of 0 is left out; the next check shows that a missing button reads as 0.
  EXPECT_EQ(FormatCommand(s.commands[2]), "input press 0.1 -0.2");
  EXPECT_EQ(s.commands[2].count, 0);
}

// A recorded header names the tables' folder whatever its name holds, and reads back to it.
TEST(Script, AFolderOfAnyNameFormatsAndParsesBack) {
  const std::string names[] = {
      "/plain/folder",
      "/two words/and three words",
      "/tab\there",
      "/new\nline",
      "/cr\r",
      "/quote\"d/\"",
      "\"/leading quote",
      "/back\\slash\\",
      "/#hash",
      "/\x7F\x01",
      "/caf\xC3\xA9 \xFF",
      " ",
  };
  for (const std::string& name : names) {
    Command data;
    data.kind = CommandKind::Data;
    data.text = name;
    Command shot;
    shot.kind = CommandKind::Screenshot;
    shot.text = name;
    const std::string text = FormatCommand(data) + "\n" + FormatCommand(shot) + "\n";
    // A raw carriage return in the name would be found before the first newline and fail here. A
    // raw newline would pass this check, but it would split the line and make the parse below
    // fail.
    EXPECT_EQ(text.find_first_of("\n\r"), text.find('\n')) << "one line: " << text;
    const Script s = ParseScript(text, "s.txt");
    ASSERT_EQ(s.error, "") << text;
    EXPECT_EQ(s.dataDir, name);
    // Two lines were written but only the screenshot is a command; the data line goes to dataDir.
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].text, name);
  }
  // A plain name is written as it is, as every recording before quoting was.
  EXPECT_EQ(ScriptWord("/home/me/data"), "/home/me/data");
  EXPECT_EQ(RecordHeader(kMaxSeed, "/x y"), "seed 9223372036854775807\ndata \"/x y\"\n");
  // The limit itself, 2^63 - 1, must read back; one more is refused among the bad lines above.
  EXPECT_EQ(ParseScript(RecordHeader(kMaxSeed, ""), "s.txt").seed, kMaxSeed);
}

TEST(Options, ParsesTheDriverLineAndRejectsBadValues) {
  const ParseResult ok = ParseOptions({"--headless", "--script", "a.txt", "--seed", "7", "--data", "d",
                                       "--prefs", "p.json", "--scene", "s.json", "--frames", "10"});
  ASSERT_EQ(ok.error, "");
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(ok.options.script, "a.txt");
  EXPECT_EQ(ok.options.seed, 7u);
  // frames is optional, so an unset value shows up as -1 and fails the comparison.
  EXPECT_EQ(ok.options.frames.value_or(-1), 10);
  EXPECT_NE(ParseOptions({"--frames", "ten"}).error, "");
  EXPECT_NE(ParseOptions({"--script"}).error, "");
  EXPECT_NE(ParseOptions({"--bogus"}).error, "");
  // --record: the bot's runs, or the window played by hand; never a headless or scripted game.
  EXPECT_EQ(ParseOptions({"--record", "r.txt"}).error, "");
  EXPECT_EQ(ParseOptions({"--bot", "idle", "--record", "r.txt"}).error, "");
  EXPECT_NE(ParseOptions({"--headless", "--record", "r.txt"}).error, "");
  EXPECT_NE(ParseOptions({"--script", "a.txt", "--record", "r.txt"}).error, "");
}

// --window WxH: a size in points; anything else, or past what a window can be, is refused with the value.
TEST(Options, WindowSizeIsWidthByHeightWithinWhatAWindowCanBe) {
  struct Case {
    const char* value;
    // Zero can mark a refusal because the smallest accepted width is 90.
    int width;  // 0 when refused
    int height;
  };
  // Both limits are inclusive: 90x160 and 8192x8192 pass, while 89 wide or 159 high is refused.
  // The rest must match the form exactly, with a lowercase x and no sign, leading space or third
  // number.
  const Case cases[] = {
      {"1080x1920", 1080, 1920},
      {"360x640", 360, 640},
      {"90x160", 90, 160},
      {"8192x8192", 8192, 8192},
      {"89x160", 0, 0},
      {"360x159", 0, 0},
      {"8193x100", 0, 0},
      {"360", 0, 0},
      {"360x", 0, 0},
      {"x640", 0, 0},
      {"360X640", 0, 0},
      {"-360x640", 0, 0},
      {"360x640x2", 0, 0},
      {" 360x640", 0, 0},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions({"--window", c.value});
    if (c.width == 0) {
      EXPECT_EQ(r.error,
                "--window: \"" + std::string(c.value) + "\" is not a size WxH from 90x160 to 8192x8192")
          << c.value;
    } else {
      ASSERT_EQ(r.error, "") << c.value;
      EXPECT_EQ(r.options.windowWidth, c.width) << c.value;
      EXPECT_EQ(r.options.windowHeight, c.height) << c.value;
    }
  }
  EXPECT_EQ(ParseOptions({"--window"}).error, "--window needs a value");
  // Zero means that no size was asked for.
  EXPECT_EQ(ParseOptions({}).options.windowWidth, 0) << "the default window";
}

// Run k plays seed S + k: the runs may reach the largest seed a recording reads back, never pass it.
TEST(Options, RunsThatWouldPassTheLargestSeedAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty when accepted
  };
  // The last seed is S + runs - 1. From 9223372036854775806, 2 runs end exactly on the limit and
  // pass; from 9223372036854775807 they would end one past it. One case gives --runs before
  // --seed, so the check can't depend on the order of the arguments.
  const Case cases[] = {
      {{"--seed", "9223372036854775807", "--runs", "2"},
       "--runs: 2 runs from seed 9223372036854775807 go past the largest seed, 9223372036854775807"},
      {{"--runs", "9223372036854775807", "--seed", "2"}, "go past the largest seed"},
      {{"--seed", "9223372036854775806", "--runs", "2"}, ""},
      {{"--seed", "9223372036854775807"}, ""},
      {{"--runs", "9223372036854775807"}, ""},
      {{"--seed", "0", "--runs", "9223372036854775807"}, ""},
  };
  for (const Case& c : cases) {
    const std::string error = ParseOptions(c.args).error;
    if (*c.error == '\0') {
      // The failure message reads two arguments, so an accepted case needs at least that many.
      EXPECT_EQ(error, "") << c.args[0] << " " << c.args[1];
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace app
