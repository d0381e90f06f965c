#pragma once

#include <string>

#include "engine/ads/fwd.h"
#include "engine/scene/component.h"
#include "game/ads/ad_settings.h"

namespace game {

// Drives the scene's advertising service: a banner at the top for as long as the game runs, and
// the rewarded video behind the run's one rescue offer. Without a service, or without readable
// settings, it does nothing. Not a scene-wide instance; only the offer's accept control calls it.
class AdManager : public engine::Component {
 public:
  ~AdManager() override;

  // Sets up the service, the rewarded video and the banner.
  void Start() override;

  // Shows the rewarded video if one is loaded; otherwise nothing happens.
  void PlayRewardAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleUserEarnedReward(const std::string& type, double amount);
  // Also requests the next video, so that a later offer can be accepted too.
  void HandleRewardedAdClosed();
  // Five lives, the offer closed, and the run resumed at its play speed.
  void Reward();

  // Whether the service was set up; false without a service or settings.
  [[nodiscard]] bool Active() const { return rewardedAd != nullptr; }

 private:
  void SetRewardAd();
  void RequestBanner();

  // Both belong to the service, which outlives the scene.
  engine::BannerView* bannerView = nullptr;
  engine::RewardedAd* rewardedAd = nullptr;
  AdSettings _settings;
};

}  // namespace game
