/*
 * Simulates video loading, showing and rewards with two countdowns driven by Pump. The nested
 * Video and Banner adapters forward the game's calls to the service, which holds all their state.
 * Requests set flags, start a countdown or queue an event; Pump then runs the countdowns and calls
 * the handlers. A shown video is used up, so another has to be loaded before the next show.
 */
#include "engine/ads/local_ad_service.h"

#include <utility>

#include "engine/ads/rewarded_ad.h"

namespace engine {

namespace {
// Timers run on summed float frame times; this keeps 180 frames of 1/60 s at exactly 3 s.
constexpr float kTimerSlack = 1e-4f;
}  // namespace

class LocalAdService::Video final : public RewardedAd {
 public:
  explicit Video(LocalAdService& owner) : _owner(owner) {}
  void Load(const std::string& unitId) override { _owner.LoadVideo(unitId); }
  [[nodiscard]] bool IsLoaded() const override { return _owner._loaded; }
  void Show() override { _owner.ShowVideo(); }

 private:
  LocalAdService& _owner;
};

class LocalAdService::Banner final : public BannerView {
 public:
  explicit Banner(LocalAdService& owner) : _owner(owner) {}
  void Load() override { _owner.LoadBanner(); }

 private:
  LocalAdService& _owner;
};

LocalAdService::LocalAdService()
    : _video(std::make_unique<Video>(*this)), _banner(std::make_unique<Banner>(*this)) {
  _queue.reserve(16);
  _delivering.reserve(16);
}

LocalAdService::~LocalAdService() = default;

void LocalAdService::Initialize(const std::string& appId) {
  _appId = appId;
  _initialized = true;
}

RewardedAd& LocalAdService::GetRewardedAd() {
  return *_video;
}

BannerView* LocalAdService::CreateBanner(const std::string& unitId, AdPosition position) {
  // The one banner view is handed out again; a new unit starts it empty.
  _bannerUnitId = unitId;
  _bannerPosition = position;
  _bannerCreated = true;
  _bannerShown = false;
  return _banner.get();
}

void LocalAdService::LoadVideo(const std::string& unitId) {
  ++_loadRequests;
  _rewardedUnitId = unitId;
  // A loaded video that has not been shown is kept, and no second Loaded event follows. A request
  // made during loading restarts the countdown.
  if (_loaded) return;
  _loading = true;
  _loadLeft = kLoadSeconds;
}

void LocalAdService::ShowVideo() {
  if (!_loaded || _showing) return;
  // Used up at the start of the show, not at its close, so the next video can be requested while
  // this one plays.
  _loaded = false;
  _showing = true;
  _showLeft = kShowSeconds;
  ++_showCount;
  _queue.push_back(EventKind::Opening);
}

void LocalAdService::LoadBanner() {
  if (_bannerCreated) _bannerShown = true;
}

void LocalAdService::EndShow(bool rewarded) {
  _showing = false;
  _showLeft = 0.0f;
  // Queued ahead of the close: handlers run in queue order, so the reward is known by the time
  // OnAdClosed is called.
  if (rewarded) _queue.push_back(EventKind::Rewarded);
  _queue.push_back(EventKind::Closed);
}

void LocalAdService::CloseEarly() {
  if (_showing) EndShow(false);
}

void LocalAdService::FinishNow() {
  if (_showing) EndShow(true);
}

void LocalAdService::Pump(float realDelta) {
  if (_loading) {
    _loadLeft -= realDelta;
    if (_loadLeft <= kTimerSlack) {
      _loading = false;
      _loaded = true;
      _queue.push_back(EventKind::Loaded);
    }
  }
  if (_showing) {
    _showLeft -= realDelta;
    if (_showLeft <= kTimerSlack) EndShow(true);
  }
  // Handlers may call back into the service; what they cause waits for the next Pump.
  _delivering.swap(_queue);
  // The swap left _queue empty, so a Show called from OnAdLoaded queues its Opening there and does
  // not grow the list being walked here.
  for (const EventKind kind : _delivering) Deliver(kind);
  _delivering.clear();
}

void LocalAdService::Deliver(EventKind kind) {
  RewardedAd& ad = *_video;
  switch (kind) {
    case EventKind::Loaded:
      if (ad.OnAdLoaded) ad.OnAdLoaded();
      break;
    case EventKind::Opening:
      if (ad.OnAdOpening) ad.OnAdOpening();
      break;
    case EventKind::Rewarded:
      if (ad.OnUserEarnedReward) ad.OnUserEarnedReward(_rewardType, kRewardAmount);
      break;
    case EventKind::Closed:
      if (ad.OnAdClosed) ad.OnAdClosed();
      break;
  }
}

}  // namespace engine
