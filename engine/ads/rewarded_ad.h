#pragma once

#include <functional>
#include <string>

namespace engine {

// The app's rewarded video of an advertising service. The game sets the handlers; the service
// calls them from AdService::Pump on the main thread, never from inside Load or Show, so a
// handler may change the scene and call back into the service.
class RewardedAd {
 public:
  RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;
  virtual ~RewardedAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& type, double amount)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  // Requests a video for the ad unit; OnAdLoaded follows once it is there. A failed load is
  // silent: IsLoaded stays false.
  virtual void Load(const std::string& unitId) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  // Shows the loaded video (which is then used up); does nothing when none is loaded.
  virtual void Show() = 0;

  // Drops every handler, so that a listener going away is never called again.
  void ClearHandlers() {
    OnAdLoaded = nullptr;
    OnAdOpening = nullptr;
    OnUserEarnedReward = nullptr;
    OnAdClosed = nullptr;
  }
};

}  // namespace engine
