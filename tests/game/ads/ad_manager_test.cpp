/*
 * Tests AdSettings parsing on JSON texts, then drives AdManager through whole runs over a
 * LocalAdService that the tests can inspect and steer. AdScene wires the run's managers and builds
 * the scene, which is enough to start the service, the first video load and the banner. From there
 * a test spends all lives to open the offer, accepts it with PlayRewardAd, and steps frames until
 * the video rewards or closes. Lives, the offer panel, the clock's time scale and the log show the
 * outcome. Frames must run before accepting, because a video that is still loading cannot be
 * shown.
 */
#include "game/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/local_ad_service.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/ads/ad_settings.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "support/frame.h"

namespace game {
namespace {

// Ends in a slash, so a folder name can be appended directly; "." then means the fixtures folder
// itself.
const std::string kFixtures = std::string(MS_TEST_FIXTURES) + "/../game/ads/fixtures/";

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The run's managers, the offer panel, the speed image and an AdManager over a local service.
class AdScene {
 public:
  // The folder picks which AdSettings the manager finds. Panel, image and sprites are assigned
  // before Build, so they are in place when the components start.
  explicit AdScene(const std::string& folder = "run", bool withService = true)
      : _resources(kFixtures + folder) {
    engine::SceneServices services;
    services.resources = &_resources;
    // Without this the scene has no ad service, yet the ads member still exists, so a test can
    // check that it was left untouched.
    if (withService) services.ads = &ads;
    scene = std::make_unique<engine::Scene>(services);
    engine::Scene& s = *scene;
    engine::GameObject* managers = s.CreateObject("Managers");
    s.CreateObject("DataManager", managers)->AddComponent<DataManager>();
    ui = s.CreateObject("UIManager", managers)->AddComponent<UIManager>();
    info = s.CreateObject("PlayInfoManager", managers)->AddComponent<PlayInfoManager>();
    info->_readyCountSec = 10;
    adManager = s.CreateObject("AdManager", managers)->AddComponent<AdManager>();
    ui->_adChancePanel = s.CreateObject("AdChancePanel");
    // Starts hidden, so OfferShown turns true only once an offer has really been made.
    ui->_adChancePanel->SetActive(false);
    ui->_playSpeedImage = s.CreateObject("PlaySpeed")->AddComponent<engine::Image>();
    ui->_playSpeedSprites = {"UI/Speed1", "UI/Speed2", "UI/Speed3"};
    s.Build();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Frame(kFrame);
  }
  // A run at the given speed, in its first stage, whose lives have just run out.
  void RunOutOfLives(int speed) {
    info->PlayGame();
    // One click takes the speed from 1 to 2; an argument other than 2 leaves the run at its
    // starting speed.
    if (speed == 2) info->OnClickedPlaySpeed();
    info->StartStage();
    // Spends exactly what is left, so lives land on 0 whatever the run started with. The first
    // time in a run this opens the offer; once the offer is used it ends the run.
    info->SpendLife(info->_curLife);
  }
  [[nodiscard]] bool OfferShown() const { return ui->_adChancePanel->ActiveSelf(); }
  // 0 while the offer freezes the game, otherwise the play speed, such as 2 after one speed click.
  [[nodiscard]] float TimeScale() const { return scene->GetClock().TimeScale(); }

  // Declared before the scene: both outlive it.
  engine::LocalAdService ads;
  engine::Resources _resources;
  std::unique_ptr<engine::Scene> scene;
  UIManager* ui = nullptr;
  PlayInfoManager* info = nullptr;
  AdManager* adManager = nullptr;
};

// A missing key, an empty text and a number in place of a text give the same message, which names
// the first offending key. The extra "Note" key in the first case shows that unknown keys are
// ignored.
TEST(AdSettingsTest, ParseNeedsThreeNonEmptyTexts) {
  struct Case {
    const char* json;
    const char* error;  // empty: parses
  };
  const std::vector<Case> cases = {
      {R"({"AppId": "a", "BannerUnitId": "b", "RewardedUnitId": "r", "Note": 1})", ""},
      {R"({"AppId": "a", "BannerUnitId": "b"})", "AdSettings.RewardedUnitId: expected a non-empty text"},
      {R"({"AppId": "", "BannerUnitId": "b", "RewardedUnitId": "r"})",
       "AdSettings.AppId: expected a non-empty text"},
      {R"({"AppId": "a", "BannerUnitId": 3, "RewardedUnitId": "r"})",
       "AdSettings.BannerUnitId: expected a non-empty text"},
      {R"(["a", "b", "r"])", "AdSettings: expected an object"},
      {R"({"AppId": "a",)", "AdSettings: not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<AdSettings> settings = AdSettings::Parse(c.json, error);
    EXPECT_EQ(settings.has_value(), std::string(c.error).empty()) << c.json;
    // For the case that parses this also checks that the error text stays empty.
    EXPECT_EQ(error, c.error) << c.json;
  }
  std::string error;
  // The table only checks whether a value came back, so the three fields are compared here with
  // distinct texts that would reveal a swap.
  const auto settings =
      AdSettings::Parse(R"({"AppId": "a", "BannerUnitId": "b", "RewardedUnitId": "r"})", error);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->AppId, "a");
  EXPECT_EQ(settings->BannerUnitId, "b");
  EXPECT_EQ(settings->RewardedUnitId, "r");
}

// Reads the game's own Resources folder instead of a fixture, so an edit that breaks the real
// settings fails here.
TEST(AdSettingsTest, ShippedSettingsParse) {
  engine::Resources resources(std::string(MS_TEST_FIXTURES) + "/../../Resources");
  const std::optional<std::string> text = resources.LoadText("AdSettings");
  ASSERT_TRUE(text);
  std::string error;
  EXPECT_TRUE(AdSettings::Parse(*text, error)) << error;
}

TEST(AdManagerTest, StartSetsUpTheServiceTheVideoAndTheTopBanner) {
  AdScene f;
  // No frame has run yet: everything up to the banner's position must already be done by the
  // scene's Build.
  EXPECT_TRUE(f.adManager->Active());
  EXPECT_TRUE(f.ads.Initialized());
  EXPECT_EQ(f.ads.AppId(), "test-app");
  EXPECT_TRUE(f.ads.IsLoading());
  EXPECT_EQ(f.ads.RewardedUnitId(), "test-rewarded");
  EXPECT_TRUE(f.ads.BannerShown());
  EXPECT_EQ(f.ads.BannerUnitId(), "test-banner");
  EXPECT_EQ(f.ads.BannerPosition(), engine::AdPosition::Top);
  // Thirty frames are enough for the local service to finish a load; the other tests rely on the
  // same wait.
  f.Frames(30);
  EXPECT_TRUE(f.ads.IsLoaded());
}

TEST(AdManagerTest, WithoutAServiceNothingHappens) {
  AdScene f("run", false);
  EXPECT_FALSE(f.adManager->Active());
  // The offer depends on the run and not on advertising, so the panel still opens here and
  // accepting it leaves it open.
  f.RunOutOfLives(1);
  f.adManager->PlayRewardAd();
  EXPECT_TRUE(f.OfferShown());
  EXPECT_FALSE(f.ads.Initialized());
}

TEST(AdManagerTest, MissingOrBrokenSettingsLeaveAdsOffWithAnError) {
  struct Case {
    const char* folder;
    const char* error;
  };
  const std::vector<Case> cases = {
      {".", "AdSettings: the settings could not be read; advertising is off"},
      {"broken_settings", "AdSettings.BannerUnitId: expected a non-empty text; advertising is off"},
  };
  // "." has no settings to read, while broken_settings has a text that fails to parse. Both must
  // stop before the service is touched: no initialisation, no load request and no banner.
  for (const Case& c : cases) {
    AdScene f(c.folder);
    EXPECT_TRUE(Contains(f.scene->GetLog().Take(), c.error)) << c.folder;
    EXPECT_FALSE(f.adManager->Active());
    EXPECT_FALSE(f.ads.Initialized());
    EXPECT_EQ(f.ads.LoadRequests(), 0);
    EXPECT_FALSE(f.ads.BannerCreated());
    f.adManager->PlayRewardAd();  // harmless
  }
}

TEST(AdManagerTest, AcceptingWithNoVideoLoadedLeavesTheOfferOpenAndTheGameFrozen) {
  AdScene f;
  f.RunOutOfLives(1);  // before the first video has finished loading
  ASSERT_TRUE(f.OfferShown());
  f.adManager->PlayRewardAd();
  f.Frames(10);
  EXPECT_FALSE(f.ads.IsShowing());
  EXPECT_EQ(f.ads.ShowCount(), 0);
  EXPECT_TRUE(f.OfferShown());
  EXPECT_EQ(f.TimeScale(), 0.0f);
  EXPECT_EQ(f.info->_curLife, 0);
  EXPECT_FALSE(f.info->_finish);
}

// Follows one accepted offer from start to end: lives go from 0 to 5, the stage stays 1, and the
// time scale returns to the chosen 2 instead of the default 1.
TEST(AdManagerTest, RewardAtSpeedTwoAddsFiveLivesAndResumesAtSpeedTwo) {
  AdScene f;
  f.Frames(30);
  f.RunOutOfLives(2);
  ASSERT_TRUE(f.OfferShown());
  ASSERT_EQ(f.TimeScale(), 0.0f);
  // Drops the lines logged so far, since the log is later compared as a whole list.
  f.scene->GetLog().Take();

  f.adManager->PlayRewardAd();
  // The video runs 180 frames. After 179 it is still showing and nothing has been paid out; the
  // single frame that follows brings both reward and close.
  f.Frames(179);
  EXPECT_TRUE(f.ads.IsShowing());
  EXPECT_EQ(f.info->_curLife, 0);
  EXPECT_EQ(f.TimeScale(), 0.0f);
  f.Frames(1);

  EXPECT_EQ(f.info->_curLife, 5);
  EXPECT_FALSE(f.OfferShown());
  EXPECT_EQ(f.TimeScale(), 2.0f);
  EXPECT_EQ(f.info->_curPlaySpeed, 2);
  EXPECT_EQ(f.ui->_playSpeedImage->sprite, "UI/Speed2");
  EXPECT_EQ(f.info->_curStage, 1);
  EXPECT_TRUE(f.info->_playing);
  EXPECT_FALSE(f.info->_finish);
  const std::vector<std::string> log = f.scene->GetLog().Take();
  EXPECT_EQ(log, (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                           "HandleRewardedAdRewarded event received for 5 Life",
                                           "HandleRewardedAdClosed event received"}));

  // The run's one offer is used: running out again ends the run.
  f.info->SpendLife(5);
  EXPECT_TRUE(f.info->_finish);
}

TEST(AdManagerTest, ClosingEarlyOnlyLogsAndTheOfferStaysOpen) {
  AdScene f;
  f.Frames(30);
  f.RunOutOfLives(1);
  f.adManager->PlayRewardAd();
  // Well short of the 180 frames a full video takes, so no reward has been earned when it is
  // closed.
  f.Frames(60);
  f.scene->GetLog().Take();
  f.ads.CloseEarly();
  f.Frames(1);
  // Comparing the full list proves that no reward line was logged beside the close.
  EXPECT_EQ(f.scene->GetLog().Take(), std::vector<std::string>{"HandleRewardedAdClosed event received"});
  EXPECT_TRUE(f.OfferShown());
  EXPECT_EQ(f.TimeScale(), 0.0f);
  EXPECT_EQ(f.info->_curLife, 0);

  // The next video arrives and the same offer can be accepted again.
  f.Frames(30);
  // The early close did not use up the offer, so it can be accepted once the replacement video has
  // had its 30 frames to load.
  f.adManager->PlayRewardAd();
  EXPECT_TRUE(f.ads.IsShowing());
  f.ads.FinishNow();
  f.Frames(1);
  EXPECT_EQ(f.info->_curLife, 5);
  EXPECT_EQ(f.TimeScale(), 1.0f);
}

TEST(AdManagerTest, ANewVideoAfterEachCloseLetsALaterRunsOfferBeAccepted) {
  AdScene f;
  f.Frames(30);
  for (int run = 1; run <= 3; ++run) {
    // Starts a new run each time, which brings back the offer that the previous run used up.
    f.RunOutOfLives(1);
    ASSERT_TRUE(f.OfferShown()) << "run " << run;
    f.adManager->PlayRewardAd();
    ASSERT_TRUE(f.ads.IsShowing()) << "run " << run;
    f.ads.FinishNow();
    f.Frames(1);
    EXPECT_EQ(f.info->_curLife, 5) << "run " << run;
    // One load comes from the start and one from each close, so the first run ends with 2 requests
    // and the third with 4.
    EXPECT_EQ(f.ads.LoadRequests(), run + 1);
    // End the run the ordinary way, then let the next video load.
    f.info->SpendLife(5);
    EXPECT_TRUE(f.info->_finish);
    // Without this wait the next run would accept before its video is loaded, and nothing would
    // show.
    f.Frames(30);
  }
  EXPECT_EQ(f.ads.ShowCount(), 3);
}

// The video plays on after its offer was taken away (declined, and a new run started): its reward
// must not give the new run five lives on top of its own unused offer.
TEST(AdManagerTest, ARewardWithNoOfferWaitingGivesNothing) {
  AdScene f;
  f.Frames(30);
  f.RunOutOfLives(1);
  f.adManager->PlayRewardAd();
  ASSERT_TRUE(f.ads.IsShowing());
  // Declining ends the run but does not stop the video, which is still playing when PlayGame
  // starts the next run.
  f.ui->CloseAdChange();
  ASSERT_TRUE(f.info->_finish);
  f.info->PlayGame();
  f.ads.FinishNow();
  f.Frames(1);
  // The new run keeps its starting 10 lives; a late reward that was paid out would make it 15.
  // AdChance must also stay true, as this run has not used its own offer.
  EXPECT_EQ(f.info->_curLife, 10);
  EXPECT_TRUE(f.info->AdChance());
  EXPECT_FALSE(f.OfferShown());
  EXPECT_EQ(f.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game
