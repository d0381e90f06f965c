#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"

namespace engine {

// Stands in for the mobile service on the desktop and in tests. A requested video is loaded
// half a second of real time later; a shown video plays for three seconds of real time and then
// reports the reward ("Life", 5) and the close. The banner shows as soon as it is loaded.
class LocalAdService final : public AdService {
 public:
  static constexpr float kLoadSeconds = 0.5f;
  static constexpr float kShowSeconds = 3.0f;
  static constexpr double kRewardAmount = 5.0;
  static constexpr const char* kRewardType = "Life";

  LocalAdService();
  ~LocalAdService() override;

  void Initialize(const std::string& appId) override;
  [[nodiscard]] RewardedAd& GetRewardedAd() override;
  BannerView* CreateBanner(const std::string& unitId, AdPosition position) override;
  void Pump(float realDelta) override;

  // The viewer closes the video before its end: only the close is reported.
  void CloseEarly();
  // The video plays to its end at once: the reward and the close are reported at the next Pump.
  void FinishNow();

  [[nodiscard]] bool Initialized() const { return _initialized; }
  [[nodiscard]] const std::string& AppId() const { return _appId; }
  [[nodiscard]] bool IsLoading() const { return _loading; }
  [[nodiscard]] bool IsLoaded() const { return _loaded; }
  [[nodiscard]] bool IsShowing() const { return _showing; }
  // Real seconds until the shown video ends; 0 when none is showing.
  [[nodiscard]] float ShowSecondsLeft() const { return _showing ? _showLeft : 0.0f; }
  [[nodiscard]] const std::string& RewardedUnitId() const { return _rewardedUnitId; }
  // How many times a video was requested and shown since the service started.
  [[nodiscard]] int LoadRequests() const { return _loadRequests; }
  [[nodiscard]] int ShowCount() const { return _showCount; }
  [[nodiscard]] bool BannerCreated() const { return _bannerCreated; }
  [[nodiscard]] bool BannerShown() const { return _bannerShown; }
  [[nodiscard]] const std::string& BannerUnitId() const { return _bannerUnitId; }
  [[nodiscard]] AdPosition BannerPosition() const { return _bannerPosition; }
  // Events waiting for the next Pump.
  [[nodiscard]] std::size_t PendingEvents() const { return _queue.size(); }

 private:
  class Video;
  class Banner;
  enum class EventKind : std::uint8_t { Loaded, Opening, Rewarded, Closed };

  void LoadVideo(const std::string& unitId);
  void ShowVideo();
  void LoadBanner();
  void EndShow(bool rewarded);
  void Deliver(EventKind kind);

  std::unique_ptr<Video> _video;
  std::unique_ptr<Banner> _banner;
  std::vector<EventKind> _queue;
  std::vector<EventKind> _delivering;

  const std::string _rewardType = kRewardType;
  std::string _appId;
  std::string _rewardedUnitId;
  std::string _bannerUnitId;
  float _loadLeft = 0.0f;
  float _showLeft = 0.0f;
  int _loadRequests = 0;
  int _showCount = 0;
  AdPosition _bannerPosition = AdPosition::Top;
  bool _initialized = false;
  bool _loading = false;
  bool _loaded = false;
  bool _showing = false;
  bool _bannerCreated = false;
  bool _bannerShown = false;
};

}  // namespace engine
