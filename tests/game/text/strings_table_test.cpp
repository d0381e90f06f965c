/*
 * Checks the text table on two kinds of input. A global environment loads the shipped table once,
 * before the first test, and hands Strings a raw pointer to it; tests that go through Strings read
 * that one table. The refusal test instead feeds small in-memory files to the same loader and
 * compares the error it writes. The current language is also shared through Strings, so a test
 * that changes it has to put English back.
 */
#include "game/text/strings_table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/resources/resources.h"
#include "game/text/strings.h"

namespace game {
namespace {

const std::string kResources = std::string(MS_TEST_FIXTURES) + "/../../Resources";

// Every test of this program reads its texts from the shipped table, as the game does.
class ShippedStrings : public ::testing::Environment {
 public:
  void SetUp() override {
    // This reader is local to SetUp and the callback holds it by reference, so the callback is
    // valid only until SetUp returns.
    engine::Resources resources(kResources);
    std::string error;
    _table = StringsTable::Load([&](std::string_view name) { return resources.LoadText(name); }, error);
    // A failed load returns here, before the null table would be given to Strings.
    ASSERT_TRUE(_table) << error;
    Strings::UseTable(_table.get());
  }
  // Strings holds only a raw pointer, so it is cleared while _table still owns the table.
  void TearDown() override { Strings::UseTable(nullptr); }

 private:
  std::unique_ptr<StringsTable> _table;
};

// Registration happens during static initialization, before the tests run; googletest takes
// ownership and deletes the object.
[[maybe_unused]] ::testing::Environment* const kShipped =
    ::testing::AddGlobalTestEnvironment(new ShippedStrings);

// Keys of `files` are names without extension, such as "Strings/en", though errors say
// "Strings/en.json". A name not in the map gives nullopt, which the loader reports as missing.
std::unique_ptr<StringsTable> LoadFrom(const std::map<std::string, std::string>& files, std::string& error) {
  return StringsTable::Load(
      [&](std::string_view name) -> std::optional<std::string> {
        const auto it = files.find(std::string(name));
        if (it == files.end()) return std::nullopt;
        return it->second;
      },
      error);
}

// Collects names without their braces. Being a set, it ignores order and repeats: "{stage} /
// {gold} / {stage}" gives gold and stage, so a translation may reorder them.
std::set<std::string> PlaceholdersOf(const std::string& text) {
  std::set<std::string> out;
  static const std::regex kName("\\{([a-z_0-9]+)\\}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kName); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

TEST(StringsTable, ShippedLanguagesHaveEveryKeyWithItsPlaceholders) {
  const StringsTable* table = Strings::Table();
  ASSERT_NE(table, nullptr);
  // An empty table would let the loops below pass without checking anything.
  ASSERT_FALSE(table->English().empty());
  for (const auto& [key, english] : table->English()) {
    for (Language l : kLanguages) {
      const std::string* text = table->Find(l, key);
      // Fatal, because the next lines dereference `text`; the EXPECT checks after it let the
      // remaining keys be tested.
      ASSERT_NE(text, nullptr) << LanguageCode(l) << " lacks " << key;
      EXPECT_EQ(PlaceholdersOf(*text), PlaceholdersOf(english)) << LanguageCode(l) << " " << key;
      EXPECT_FALSE(text->empty()) << LanguageCode(l) << " " << key;
    }
  }
}

TEST(StringsTable, TheGamesOwnEnglishWordsStayAsTheyAre) {
  const struct {
    const char* key;
    const char* english;
  } kCases[] = {
      {"result.won", "Winner!!!"},
      {"result.lost", "Better Next Time"},
      {"lobby.top_stage", "Top Stage : {stage}"},
      {"count.next_stage", "Next Stage : {stage}"},
  };
  for (const auto& c : kCases) {
    const std::string* text = Strings::Table()->Find(Language::English, c.key);
    ASSERT_NE(text, nullptr) << c.key;
    EXPECT_EQ(*text, c.english);
  }
}

TEST(StringsTable, BrokenTablesAreRefusedNamingFileKeyAndMember) {
  // One key has a placeholder and one has none, so each Korean case can break a single rule. With
  // only "a.title": "{stage}", the placeholder matches and the one fault left is the missing
  // "b.plain".
  const std::string en = R"({"a.title": "Top Stage : {stage}", "b.plain": "Play"})";
  const struct {
    const char* what;
    std::map<std::string, std::string> files;
    const char* error;
  } kCases[] = {
      {"no Korean file", {{"Strings/en", en}}, "Strings/ko.json: missing"},
      {"not JSON", {{"Strings/en", en}, {"Strings/ko", "{"}}, "Strings/ko.json: not JSON"},
      {"not an object",
       {{"Strings/en", "[]"}, {"Strings/ko", "{}"}},
       "Strings/en.json: not an object of keys to texts"},
      {"a key missing",
       {{"Strings/en", en}, {"Strings/ko", R"({"a.title": "{stage}"})"}},
       "Strings/ko.json[\"b.plain\"]: missing (English has it)"},
      {"a placeholder missing",
       {{"Strings/en", en}, {"Strings/ko", R"({"a.title": "x", "b.plain": "y"})"}},
       "Strings/ko.json[\"a.title\"].{stage}: the placeholder is missing (English has it)"},
      {"a placeholder English lacks",
       {{"Strings/en", en}, {"Strings/ko", R"({"a.title": "{stage}", "b.plain": "{gold}"})"}},
       "Strings/ko.json[\"b.plain\"].{gold}: a placeholder English does not have"},
      {"a key English lacks",
       {{"Strings/en", en}, {"Strings/ko", R"({"a.title": "{stage}", "b.plain": "y", "c": "z"})"}},
       "Strings/ko.json[\"c\"]: a key English does not have"},
      {"a text that is not one",
       {{"Strings/en", R"({"a": 3})"}, {"Strings/ko", "{}"}},
       "Strings/en.json[\"a\"]: not a text"},
      {"a brace left open",
       {{"Strings/en", R"({"a": "Stage {stage"})"}, {"Strings/ko", "{}"}},
       "Strings/en.json[\"a\"]: a { left open"},
  };
  for (const auto& c : kCases) {
    // Fresh for each case, so a message left by an earlier one cannot match.
    std::string error;
    EXPECT_EQ(LoadFrom(c.files, error), nullptr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(Strings, FormatFillsNamedPlaceholdersInTheCurrentLanguage) {
  EXPECT_EQ(Strings::Format("lobby.top_stage_daily", {{"date", "2026-12-25"}, {"stage", 7}}),
            "Daily 2026-12-25 : 7");
  // Language is shared state: the first check relies on English being current, and the switch back
  // below keeps later tests from reading Korean.
  Strings::SetLanguage(Language::Korean);
  EXPECT_EQ(Strings::Format("count.next_stage", {{"stage", 12}}), "다음 스테이지 : 12");
  Strings::SetLanguage(Language::English);
  EXPECT_EQ(Strings::Format("count.next_stage", {{"stage", 12}}), "Next Stage : 12");
  // A key the table lacks shows as itself.
  EXPECT_EQ(Strings::Get("no.such_key"), "no.such_key");
}

// Covers the bare code and both separators, then inputs shorter than the two-letter prefix: "" and
// "k" fall back to English.
TEST(Language, LocalesStartingWithKoAreKorean) {
  const struct {
    const char* locale;
    Language language;
  } kCases[] = {{"ko", Language::Korean},     {"ko-KR", Language::Korean}, {"ko_KR.UTF-8", Language::Korean},
                {"en-US", Language::English}, {"", Language::English},     {"k", Language::English}};
  for (const auto& c : kCases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace game
