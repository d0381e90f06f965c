/*
 * Drives a rewarded-video service by hand, one fixed frame at a time, and checks which events
 * reach the handlers and at which pump. Show, CloseEarly and FinishNow change the service's state
 * at once, but their events wait for the next Pump, where the fixture's handlers write them as
 * text into one list. Take reads and empties that list, so a check covers just the events since
 * the last Take. A frame is 1/60 s: 30 pumps make the half-second load and 180 the three-second
 * video. The last test lets a scene do the pumping.
 */
#include "engine/ads/local_ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/rewarded_ad.h"
#include "engine/scene/scene.h"
#include "support/frame.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Records every event of the rewarded video as text, in order.
class LocalAdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RewardedAd& ad = service.GetRewardedAd();
    ad.OnAdLoaded = [this] { events.push_back("loaded"); };
    ad.OnAdOpening = [this] { events.push_back("opening"); };
    ad.OnUserEarnedReward = [this](const std::string& type, double amount) {
      events.push_back("reward " + type + " " + std::to_string(static_cast<int>(amount)));
    };
    ad.OnAdClosed = [this] { events.push_back("closed"); };
  }

  // Swapping with an empty list returns the events and clears the record in one step.
  Events Take() {
    Events out;
    out.swap(events);
    return out;
  }
  void Pumps(int n) {
    for (int i = 0; i < n; ++i) service.Pump(kFrame);
  }
  // Leaves a video ready to show and drops its "loaded" event, so a test's first Take starts with
  // what Show causes.
  void LoadAndWait() {
    service.GetRewardedAd().Load("unit");
    Pumps(30);
    Take();
  }

  LocalAdService service;
  Events events;
};

TEST_F(LocalAdServiceTest, VideoLoadsHalfASecondOfRealTimeAfterTheRequest) {
  RewardedAd& ad = service.GetRewardedAd();
  ad.Load("rewarded-unit");
  EXPECT_TRUE(service.IsLoading());
  EXPECT_EQ(service.RewardedUnitId(), "rewarded-unit");
  // 29 frames are about 0.483 s, one frame short of the load time, so the next pump is the one
  // that must deliver.
  Pumps(29);
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_TRUE(Take().empty());
  Pumps(1);
  EXPECT_TRUE(ad.IsLoaded());
  EXPECT_FALSE(service.IsLoading());
  EXPECT_EQ(Take(), Events{"loaded"});
}

TEST_F(LocalAdServiceTest, ShownVideoRewardsThenClosesAfterThreeSecondsOfRealTime) {
  LoadAndWait();
  RewardedAd& ad = service.GetRewardedAd();
  ad.Show();
  EXPECT_TRUE(Take().empty());  // nothing reaches the game outside Pump
  EXPECT_TRUE(service.IsShowing());
  EXPECT_FALSE(ad.IsLoaded());  // the video is used up
  EXPECT_FLOAT_EQ(service.ShowSecondsLeft(), 3.0f);

  Pumps(1);
  EXPECT_EQ(Take(), Events{"opening"});
  // With the opening pump this makes 179 of 180 frames: 3 s - 179/60 s leaves one frame, which the
  // check below allows a small rounding error for.
  Pumps(178);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(service.IsShowing());
  EXPECT_NEAR(service.ShowSecondsLeft(), kFrame, 1e-3f);
  Pumps(1);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments;
  // one-event lists do without them.
  EXPECT_EQ(Take(), (Events{"reward Life 5", "closed"}));
  EXPECT_FALSE(service.IsShowing());
  EXPECT_EQ(service.ShowSecondsLeft(), 0.0f);
  EXPECT_EQ(service.ShowCount(), 1);
}

TEST_F(LocalAdServiceTest, ShowWithoutALoadedVideoDoesNothing) {
  service.GetRewardedAd().Show();
  service.GetRewardedAd().Load("unit");
  service.GetRewardedAd().Show();  // still loading
  // Long enough to finish the load after 30 pumps and leave 170 more, in which a remembered Show
  // would have reported its opening.
  Pumps(200);
  EXPECT_EQ(Take(), Events{"loaded"});
  EXPECT_FALSE(service.IsShowing());
  EXPECT_EQ(service.ShowCount(), 0);
}

TEST_F(LocalAdServiceTest, EarlyCloseReportsOnlyTheClose) {
  LoadAndWait();
  service.GetRewardedAd().Show();
  // One second into the three, so the opening has been delivered and the reward has not.
  Pumps(60);
  Take();
  service.CloseEarly();
  EXPECT_FALSE(service.IsShowing());
  EXPECT_TRUE(Take().empty());
  Pumps(1);
  EXPECT_EQ(Take(), Events{"closed"});
  // Five seconds, more than the whole video: a reward still timed from the closed video would turn
  // up here.
  Pumps(300);
  EXPECT_TRUE(Take().empty());
  service.CloseEarly();  // nothing showing: nothing to report
  service.FinishNow();
  Pumps(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LocalAdServiceTest, FinishNowRewardsAndClosesAtTheNextPump) {
  LoadAndWait();
  service.GetRewardedAd().Show();
  service.FinishNow();
  EXPECT_FALSE(service.IsShowing());
  EXPECT_TRUE(Take().empty());
  // No pump ran between Show and FinishNow, so the opening is still queued ahead of the reward and
  // the close.
  EXPECT_EQ(service.PendingEvents(), 3u);
  Pumps(1);
  EXPECT_EQ(Take(), (Events{"opening", "reward Life 5", "closed"}));
}

// A handler that asks for the next video is not called again from within its own delivery.
TEST_F(LocalAdServiceTest, HandlersMayCallBackIntoTheService) {
  RewardedAd& ad = service.GetRewardedAd();
  // Replaces the handler from SetUp, so it has to record the close itself before asking for the
  // next video.
  ad.OnAdClosed = [this, &ad] {
    events.push_back("closed");
    ad.Load("unit");
  };
  LoadAndWait();
  ad.Show();
  service.FinishNow();
  Pumps(1);
  EXPECT_EQ(Take(), (Events{"opening", "reward Life 5", "closed"}));
  EXPECT_TRUE(service.IsLoading());
  // LoadAndWait made the first request, the close handler the second.
  EXPECT_EQ(service.LoadRequests(), 2);
  // The second load takes its full 30 pumps, counted from after the pump that delivered the close.
  Pumps(30);
  EXPECT_EQ(Take(), Events{"loaded"});
  ad.Show();
  Pumps(1);
  EXPECT_EQ(Take(), Events{"opening"});
}

TEST_F(LocalAdServiceTest, ClearedHandlersAreNotCalled) {
  service.GetRewardedAd().Load("unit");
  // Cleared while the load is under way: the load still completes, only its report has nobody to
  // go to.
  service.GetRewardedAd().ClearHandlers();
  Pumps(30);
  EXPECT_TRUE(service.IsLoaded());
  EXPECT_TRUE(Take().empty());
}

TEST_F(LocalAdServiceTest, InitialiseAndBanner) {
  EXPECT_FALSE(service.Initialized());
  service.Initialize("app-id");
  EXPECT_TRUE(service.Initialized());
  EXPECT_EQ(service.AppId(), "app-id");

  BannerView* banner = service.CreateBanner("banner-unit", AdPosition::Top);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(service.BannerCreated());
  EXPECT_FALSE(service.BannerShown());
  // Creating the banner does not show it; Load does.
  banner->Load();
  EXPECT_TRUE(service.BannerShown());
  EXPECT_EQ(service.BannerUnitId(), "banner-unit");
  EXPECT_EQ(service.BannerPosition(), AdPosition::Top);
}

// The scene pumps the service at the start of every frame, with real time: a video plays out
// while the game is frozen.
TEST_F(LocalAdServiceTest, SceneFramesDeliverEventsWhileTheGameIsFrozen) {
  SceneServices services;
  services.ads = &service;
  Scene scene(services);
  scene.Build();
  // At scale 0 the game clock stays at exactly 0, while the frames below still carry 1/60 s of
  // real time to the service.
  scene.GetClock().SetTimeScale(0.0f);
  service.GetRewardedAd().Load("unit");
  for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
  service.GetRewardedAd().Show();
  for (int i = 0; i < 180; ++i) scene.Frame(kFrame);
  EXPECT_EQ(Take(), (Events{"loaded", "opening", "reward Life 5", "closed"}));
  EXPECT_EQ(scene.GetClock().Time(), 0.0);
}

}  // namespace
}  // namespace engine
