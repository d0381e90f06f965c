// The game in English and in Korean: the setting, what it turns in the dump and in the window's
// picture, and a strings table that is broken stopping the game before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "support/driver_process.h"

namespace {

using nlohmann::json;

// The text the dump shows at `path`, or "" when nothing there shows one.
std::string ShownText(const json& dump, const std::string& path) {
  for (const json& r : dump["ui"]["rects"])
    if (r["path"] == path && r.contains("text")) return r["text"]["text"];
  return "";
}

std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DriverLanguage : public testsupport::DriverTest {};

TEST_F(DriverLanguage, TheSettingTurnsTheTextsAndIsKept) {
  const struct {
    const char* what;
    const char* script;
    const char* language;
    const char* topStage;
    const char* play;
    const char* banner;
  } kCases[] = {
      // A machine set to Korean does not reach a scripted run.
      {"English by default", "dump\n", "en", "Top Stage : 0", "Play", "Advertisement"},
      {"Korean asked for", "settings language ko\ndump\n", "ko", "최고 스테이지 : 0", "시작", "광고"},
      {"kept from the last run", "dump\n", "ko", "최고 스테이지 : 0", "시작", "광고"},
      {"English again", "settings language en\ndump\n", "en", "Top Stage : 0", "Play", "Advertisement"},
  };
  for (const auto& c : kCases) {
    std::ofstream(dir / "s.txt") << c.script;
    const testsupport::DriverOutput r =
        testsupport::RunProcess("LANG=ko_KR.UTF-8 " + std::string(MS_BINARY) + " --headless --prefs " +
                                Prefs().string() + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.out;
    ASSERT_FALSE(r.dumps.empty()) << c.what;
    const json& d = r.dumps.back();
    EXPECT_EQ(d["settings"]["language"], c.language) << c.what;
    EXPECT_EQ(ShownText(d, "/Canvas/TopPlayPanel/TopPlayText"), c.topStage) << c.what;
    EXPECT_EQ(ShownText(d, "/Canvas/PlayButton/Label"), c.play) << c.what;
    EXPECT_EQ(ShownText(d, "/AdOverlay/Banner"), c.banner) << c.what;
  }
}

TEST_F(DriverLanguage, TheSettingsControlSwitchesEveryTextShownAtOnce) {
  // From the paused count-down: the panel's own captions, the status bar and the shop's sample
  // price ("2 gold", a placeholder the scene fills) turn, and back.
  const auto d =
      Play("play\nframes 2\npause\nsettings open\nsettings language\ndump\nsettings language\ndump\n", "");
  ASSERT_EQ(d.size(), 2u);
  const struct {
    const char* path;
    const char* korean;
    const char* english;
  } kCases[] = {
      {"/Canvas/SettingsPanel/Box/LanguageButton/Label", "언어 (Language): 한국어", "Language: English"},
      {"/Canvas/SettingsPanel/Box/Title", "설정", "Settings"},
      {"/Canvas/SettingsPanel/Box/MuteButton/Label", "소리: 켜짐", "Sound: on"},
      {"/Canvas/ShopPanel/RefreshButton/Price", "2 골드", "2 gold"},
      {"/Canvas/CountPanel/NextStageText", "다음 스테이지 : 1", "Next Stage : 1"},
  };
  EXPECT_EQ(d[0]["settings"]["language"], "ko");
  EXPECT_EQ(d[1]["settings"]["language"], "en");
  for (const auto& c : kCases) {
    EXPECT_EQ(ShownText(d[0], c.path), c.korean) << c.path;
    EXPECT_EQ(ShownText(d[1], c.path), c.english) << c.path;
  }
}

TEST(ScriptLanguage, ARunThatBeganInKoreanRecordsItInItsHeader) {
  // Before the first command the language is the header's: set before the first frame, as a
  // system's is, so that a recorded window's replay spends no frame on it.
  const app::Script s = app::ParseScript(app::RecordHeader(4, "", {}, {}, false, "ko") + "play\n", "r.txt");
  ASSERT_TRUE(s.error.empty()) << s.error;
  EXPECT_EQ(s.language, "ko");
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(app::RecordHeader(4, "", {}, {}, false, "en"), "seed 4\n");
  // After a command it is the settings' control again.
  const app::Script later = app::ParseScript("play\nsettings language ko\n", "s.txt");
  EXPECT_TRUE(later.language.empty());
  EXPECT_EQ(later.commands.size(), 2u);
}

TEST_F(DriverLanguage, KoreanTextsAreDrawnInTheWindow) {
  // The same lobby drawn in each language: the pictures differ, what the texts stand on does not.
  for (const char* code : {"en", "ko"}) {
    std::ofstream(dir / "s.txt") << "settings language " << code << "\nframes 2\nscreenshot "
                                 << (dir / code).string() << ".png\nbackdrop " << (dir / code).string()
                                 << ".backdrop.png\n";
    const testsupport::DriverOutput r = testsupport::RunProcess(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(MS_BINARY) + " --silent --prefs " +
        (dir / (std::string(code) + ".kv")).string() + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("cannot open the font"), std::string::npos) << r.out;
  }
  EXPECT_NE(FileBytes(dir / "en.png"), FileBytes(dir / "ko.png"));
  EXPECT_EQ(FileBytes(dir / "en.backdrop.png"), FileBytes(dir / "ko.backdrop.png"));
}

TEST_F(DriverLanguage, ABrokenStringsTableStopsTheGameNamingWhatIsWrong) {
  const std::string en = R"({"lobby.top_stage": "Top Stage : {stage}", "lobby.play": "Play"})";
  const struct {
    const char* ko;  // nullptr: no Korean file
    const char* message;
  } kCases[] = {
      {nullptr, "merge-suits: Strings/ko.json: missing"},
      {"{\"lobby.top_stage\": ", "merge-suits: Strings/ko.json: not JSON"},
      {R"({"lobby.top_stage": "최고 {stage}"})",
       "merge-suits: Strings/ko.json[\"lobby.play\"]: missing (English has it)"},
      {R"({"lobby.top_stage": "최고", "lobby.play": "시작"})",
       "merge-suits: Strings/ko.json[\"lobby.top_stage\"].{stage}: the placeholder is missing (English has "
       "it)"},
  };
  for (const auto& c : kCases) {
    const std::filesystem::path root = dir / "Resources";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Strings");
    std::ofstream(root / "Strings" / "en.json") << en;
    if (c.ko) std::ofstream(root / "Strings" / "ko.json") << c.ko;
    std::ofstream(dir / "s.txt") << "dump\n";
    const testsupport::DriverOutput r =
        testsupport::RunProcess(std::string(MS_BINARY) + " --headless --resources " + root.string() +
                                " --prefs " + Prefs().string() + " --script " + (dir / "s.txt").string());
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_TRUE(r.dumps.empty()) << c.message;
  }
}

}  // namespace
