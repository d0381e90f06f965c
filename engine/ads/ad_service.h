#pragma once

#include <string>

#include "engine/ads/banner_view.h"

namespace engine {

class RewardedAd;

// A mobile advertising service: a banner and the app's rewarded video. The platform owns the
// service and keeps it alive longer than any scene that uses it. Whatever thread the service
// hears from, its events reach the game only from Pump, which Scene::Frame calls on the main
// thread at the start of every frame, before time advances.
class AdService {
 public:
  AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;
  virtual ~AdService() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // The app's single rewarded-video object; it lives as long as the service.
  [[nodiscard]] virtual RewardedAd& GetRewardedAd() = 0;
  // A banner for the ad unit; it lives as long as the service.
  virtual BannerView* CreateBanner(const std::string& unitId, AdPosition position) = 0;
  // Delivers queued events. `realDelta` is the frame's real time, which runs on while the game
  // is frozen at time scale 0 during a video.
  virtual void Pump(float realDelta) = 0;
};

}  // namespace engine
