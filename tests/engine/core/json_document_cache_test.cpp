// Parsed documents shared between loads of the same text.
#include "engine/core/json_document_cache.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(JsonDocumentCache, TheSameBytesShareOneDocumentAndAnyOtherTextIsParsedAgain) {
  // The cache is shared by the whole process, so each test empties it first.
  JsonDocumentCache::Clear();
  std::string why;
  const auto a = JsonDocumentCache::Parse(R"({"a": [1, 2]})", 8, why);
  ASSERT_TRUE(a) << why;
  // Compares pointers, not contents. The text comes from another string here, so the match must
  // rest on its characters.
  EXPECT_EQ(JsonDocumentCache::Parse(std::string(R"({"a": [1, 2]})"), 8, why), a);
  // One byte apart, or read with another depth limit: a document of its own.
  const auto spaced = JsonDocumentCache::Parse(R"({"a": [1,  2]})", 8, why);
  ASSERT_TRUE(spaced);
  EXPECT_NE(spaced, a);
  EXPECT_EQ(*spaced, *a);
  // The text is already cached for depth 8; handing that document out would ignore the stricter
  // limit.
  const auto shallow = JsonDocumentCache::Parse(R"({"a": [1, 2]})", 1, why);
  EXPECT_FALSE(shallow);
  EXPECT_EQ(why, "nested deeper than 1 levels at a");

  // A document still in use outlives its entry.
  for (std::size_t i = 0; i < JsonDocumentCache::kMaxEntries; ++i)
    ASSERT_TRUE(JsonDocumentCache::Parse("[" + std::to_string(i) + "]", 8, why));
  // The texts above have pushed the first entry out, so this is a new document. The old one is
  // still held by a, so its address cannot have been reused and the comparison means something.
  const auto again = JsonDocumentCache::Parse(R"({"a": [1, 2]})", 8, why);
  EXPECT_NE(again, a);
  EXPECT_EQ((*a)["a"][1], 2);
}

TEST(JsonDocumentCache, RefusedTextIsNeverKept) {
  JsonDocumentCache::Clear();
  // The second round would succeed, or lack a reason, if the first had left something in the
  // cache.
  for (int i = 0; i < 2; ++i) {
    std::string why;
    EXPECT_FALSE(JsonDocumentCache::Parse(R"({"a": })", 8, why));
    EXPECT_NE(why.find("syntax error"), std::string::npos) << why;
  }
}

TEST(JsonDocumentCache, ThreadsReadingTheSameTextGetOneWholeDocument) {
  JsonDocumentCache::Clear();
  std::string text = "[";
  for (int i = 0; i < 2000; ++i) text += (i ? "," : "") + std::to_string(i);
  text += "]";
  // One slot for each thread, sized before the threads start, so the references they capture stay
  // valid and no two threads write the same slot.
  std::vector<std::shared_ptr<const nlohmann::json>> got(4);
  std::vector<std::thread> threads;
  for (auto& g : got)
    threads.emplace_back([&text, &g] {
      std::string why;
      for (int k = 0; k < 20; ++k) g = JsonDocumentCache::Parse(text, 8, why);
    });
  for (auto& t : threads) t.join();
  for (const auto& g : got) {
    ASSERT_TRUE(g);
    EXPECT_EQ(g->size(), 2000u);
    EXPECT_TRUE(g == got.front()) << "two copies of one text";
  }
}

}  // namespace
}  // namespace engine
