// Paths from outside that the file system itself refuses (a loop of links, a name too long) stop
// the game with the same clean error as any other bad path: a message naming the option or the
// script line, and exit code 1, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;

class CommandLinePaths : public testsupport::DriverTest {};

TEST_F(CommandLinePaths, AHostilePathIsABadPathNotAnAbort) {
  fs::create_symlink("loop", dir / "loop");
  std::ofstream(dir / "plain.txt") << "not a folder\n";
  const std::string loop = (dir / "loop").string();
  const std::string tooLong = (dir / std::string(300, 'a')).string();
  struct Case {
    const char* what;
    std::string options;
    std::string header;  // the script's header lines
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--data a loop of links", "--data " + loop, "", 1,
       "--data: \"" + loop + "\" cannot be read (Too many levels of symbolic links)"},
      {"--resources a loop of links", "--resources " + loop, "", 1,
       "resource folder \"" + loop + "\" cannot be read (Too many levels of symbolic links)"},
      {"--data a name too long", "--data " + tooLong, "", 1,
       "--data: \"" + tooLong.substr(0, 200) + "\"... cannot be read (File name too long)"},
      {"a header's data a name too long", "", "data " + tooLong + "\n", 1,
       "script.txt: data: \"" + tooLong.substr(0, 200) + "\"... cannot be read (File name too long)"},
      {"a header's data a loop of links", "", "data " + loop + "\n", 1,
       "script.txt: data: \"" + loop + "\" cannot be read"},
      {"--data a file", "--data " + (dir / "plain.txt").string(), "", 1, "plain.txt\" is not a folder"},
      {"--data nothing", "--data " + (dir / "none").string(), "", 1, "none\" does not exist"},
      {"--scene a loop of links", "--scene " + loop, "", 1, "loop: cannot be read"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "script.txt") << c.header << "dump\n";
    const auto r =
        testsupport::RunProcess(std::string(MS_BINARY) + " --headless --prefs " + Prefs().string() +
                                " --script " + (dir / "script.txt").string() + " " + c.options);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_TRUE(r.dumps.empty()) << c.what;
  }
  // The bot's runs build their games on threads of their own: the same error on the run's line.
  const auto bot =
      testsupport::RunProcess(std::string(MS_BINARY) + " --bot idle --runs 2 --jobs 2 --data " + loop);
  EXPECT_EQ(bot.exitCode, 1) << bot.out;
  EXPECT_NE(bot.out.find("run 2: merge-suits: --data: \"" + loop + "\" cannot be read"), std::string::npos)
      << bot.out;
}

}  // namespace
