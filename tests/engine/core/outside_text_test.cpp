// Outside text on its way into messages and the log, and outside files on their way in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/safe_text.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SafeText, EscapesEveryByteThatIsNotValidUtf8) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  // The stray byte's literal is split because a hex escape would otherwise take in the b. The byte
  // order mark is built with a length to keep its zero byte. C0 AF is a slash spelled in two
  // bytes, which UTF-8 forbids; ED A0 80 encodes half of a surrogate pair; E2 82 is a three-byte
  // character without its last byte.
  const Case cases[] = {
      {"plain", "Enemy/E001", "Enemy/E001"},
      {"Korean kept", "광고 찬스 화면", "광고 찬스 화면"},
      {"stray byte",
       "a\xFF"
       "b",
       "a\\xFFb"},
      {"UTF-16 byte order mark", std::string("\xFF\xFE[\0", 4), "\\xFF\\xFE[\\x00"},
      {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"cut sequence", "\xE2\x82", "\\xE2\\x82"},
      {"newline", "two\nlines", "two\\x0Alines"},
  };
  for (const Case& c : cases) {
    const std::string safe = SafeText(c.in);
    EXPECT_EQ(safe, c.out) << c.what;
    // What comes out can always be written as JSON.
    EXPECT_NO_THROW((void)nlohmann::json(safe).dump()) << c.what;
  }
}

TEST(SafeText, LongTextIsQuotedShort) {
  const std::string huge(5'000'000, '9');
  const std::string q = QuoteText(huge);
  // The quote keeps 60 characters, and the dots stand outside the closing mark, so they cannot be
  // taken for part of the text.
  EXPECT_EQ(q, "\"" + std::string(60, '9') + "\"...");
  EXPECT_EQ(QuoteText("short"), "\"short\"");
  EXPECT_EQ(SafeText(huge, 10), "9999999999...");
}

TEST(Log, KeepsTheLastThousandLinesWhenNothingTakesThem) {
  Log log;
  for (int i = 0; i < 5000; ++i) log.Write("line " + std::to_string(i));
  ASSERT_EQ(log.Lines().size(), Log::kMaxLines);
  EXPECT_EQ(log.Lines().front(), "line 4000");
  EXPECT_EQ(log.Lines().back(), "line 4999");
  EXPECT_EQ(log.Dropped(), 4000u);
  log.Write("bad \xFF byte");
  // Take hands the lines over, leaves the log empty and sets the dropped count back to zero.
  EXPECT_EQ(log.Take().back(), "bad \\xFF byte");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(log.Dropped(), 0u);
}

TEST(ReadTextFile, ReadsOnlyRegularFilesUpToTheLimit) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("ms-read-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "small.txt") << "hello";
  std::ofstream(dir / "big.txt") << std::string(2000, 'x');
  std::string text;
  // An empty result means success; otherwise it is the error message.
  EXPECT_EQ(ReadTextFile(dir / "small.txt", text), "");
  EXPECT_EQ(text, "hello");

  struct Case {
    fs::path file;
    std::string error;
  };
  // /dev/zero has no end, so it has to be refused for its kind and not after reading up to a
  // limit.
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir, dir.generic_string() + ": is a folder, not a file"},
      {dir / "big.txt", (dir / "big.txt").generic_string() + ": larger than 1000 bytes"},
      {dir / "none.txt", (dir / "none.txt").generic_string() + ": no such file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadTextFile(c.file, text, 1000), c.error);
    // In the first case the text still holds "hello" from the read above, so this shows that a
    // failed read clears it.
    EXPECT_TRUE(text.empty());
  }
  fs::remove_all(dir);
}

TEST(ParseJsonLimited, RefusesDeepNestingAndHugeNumbersWithoutThrowing) {
  nlohmann::json j;
  std::string why;
  // Objects and arrays both count as levels: the object, the outer array and the inner array make
  // exactly 3.
  EXPECT_TRUE(ParseJsonLimited(R"({"a": [[1]]})", 3, j, why)) << why;
  EXPECT_EQ(j["a"][0][0], 1);

  EXPECT_FALSE(ParseJsonLimited(R"({"a": [[1]], "b": [[[2]]]})", 3, j, why));
  // The path names the first container beyond the limit: the object is level 1, b is 2, b[0] is 3
  // and b[0][0] is 4.
  EXPECT_EQ(why, "nested deeper than 3 levels at b[0][0]");
  // The document parsed before must not survive a failed parse.
  EXPECT_TRUE(j.is_null());

  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  EXPECT_FALSE(ParseJsonLimited(deep, 128, j, why));
  // A match at position 0 makes this a prefix test; the rest of the path is left open.
  EXPECT_EQ(why.rfind("nested deeper than 128 levels at [0][0]", 0), 0u) << why;

  // 1e400 is beyond the range of a double.
  EXPECT_FALSE(ParseJsonLimited("[1e400]", 8, j, why));
  EXPECT_NE(why.find("number overflow"), std::string::npos) << why;

  const std::string bad = "[\"\xFF\"]";
  EXPECT_FALSE(ParseJsonLimited(bad, 8, j, why));
  EXPECT_EQ(why.find('\xFF'), std::string::npos) << "the message quotes the byte escaped";
  EXPECT_NO_THROW((void)nlohmann::json(why).dump());

  // An error that quoted the whole number would run to a million characters.
  const std::string longNumber = "[1" + std::string(1'000'000, '0') + "e999999]";
  EXPECT_FALSE(ParseJsonLimited(longNumber, 8, j, why));
  EXPECT_LT(why.size(), 300u);
}

}  // namespace
}  // namespace engine
