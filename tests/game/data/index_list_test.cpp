/*
 * Checks how IndexList cuts a text at slashes, reading the entries once in sequence through
 * ForEach and once by position through Count and At, which must agree.
 */
#include "game/data/index_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(IndexList, CutsAtEverySlashKeepingEmptyEntriesAndSpaces) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  // There is one entry more than there are slashes, so "/E001/" gives three and the empty text
  // gives one empty entry, not none.
  const Case cases[] = {
      {"E001", {"E001"}},
      {"E001/E002", {"E001", "E002"}},
      {"E002/E002/E002", {"E002", "E002", "E002"}},
      {"E001//E002", {"E001", "", "E002"}},
      {"/E001/", {"", "E001", ""}},
      {"", {""}},
      {"E001 / E002", {"E001 ", " E002"}},
  };
  for (const Case& c : cases) {
    const IndexList list(c.text);
    std::vector<std::string> seen;
    list.ForEach([&](std::string_view e) { seen.emplace_back(e); });
    EXPECT_EQ(seen, c.entries) << c.text;
    ASSERT_EQ(list.Count(), c.entries.size()) << c.text;
    for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(list.At(i), c.entries[i]) << c.text;
  }
}

}  // namespace
}  // namespace game
