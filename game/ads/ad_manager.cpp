/*
 * Connects the scene to its advertising service and turns a watched video into extra lives. Start
 * reads the settings, initializes the service, hooks the video's events and requests both ads; if
 * any early step fails, rewardedAd stays null and PlayRewardAd does nothing. After that the
 * service drives the class through the callbacks: an earned reward leads to Reward, and a closed
 * video to the next load.
 */
#include "game/ads/ad_manager.h"

#include <cstdio>
#include <optional>

#include "engine/ads/ad_service.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"

namespace game {

namespace {
// A double the way the service's own samples print it: 5 as "5", 2.5 as "2.5".
std::string Decimal(double value) {
  char text[32];
  // Fifteen significant digits hide binary rounding, so 0.1 prints as "0.1"; the longest result,
  // with sign, point and exponent, fits the 32 characters.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}
}  // namespace

AdManager::~AdManager() {
  // The service outlives the scene: its events must not reach a destroyed manager.
  if (rewardedAd) rewardedAd->ClearHandlers();
}

// Each failure returns before rewardedAd is set, so Active() is true just when the service was
// initialized with complete settings.
void AdManager::Start() {
  engine::AdService* ads = GetScene().GetAds();
  if (!ads) return;
  engine::Log& log = GetScene().GetLog();
  const engine::Resources* resources = GetScene().GetResources();
  const std::optional<std::string> text = resources ? resources->LoadText("AdSettings") : std::nullopt;
  if (!text) {
    log.Write("AdSettings: the settings could not be read; advertising is off");
    return;
  }
  std::string error;
  std::optional<AdSettings> settings = AdSettings::Parse(*text, error);
  if (!settings) {
    log.Write(error + "; advertising is off");
    return;
  }
  _settings = std::move(*settings);

  ads->Initialize(_settings.AppId);
  rewardedAd = &ads->GetRewardedAd();
  SetRewardAd();
  RequestBanner();
}

// The handlers are assigned before Load, so that no event of this request can arrive unheard. They
// capture this, which is why the destructor clears them.
void AdManager::SetRewardAd() {
  rewardedAd->OnAdLoaded = [this] { HandleRewardedAdLoaded(); };
  rewardedAd->OnAdOpening = [this] { HandleRewardedAdOpening(); };
  rewardedAd->OnUserEarnedReward = [this](const std::string& type, double amount) {
    HandleUserEarnedReward(type, amount);
  };
  rewardedAd->OnAdClosed = [this] { HandleRewardedAdClosed(); };
  rewardedAd->Load(_settings.RewardedUnitId);
}

void AdManager::RequestBanner() {
  bannerView = GetScene().GetAds()->CreateBanner(_settings.BannerUnitId, engine::AdPosition::Top);
  bannerView->Load();
}

void AdManager::PlayRewardAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

// Nothing to do here, as PlayRewardAd asks IsLoaded at the moment of use.
void AdManager::HandleRewardedAdLoaded() {
}

void AdManager::HandleRewardedAdOpening() {
  GetScene().GetLog().Write("HandleRewardedAdOpening event received");
}

// The service's type and amount go to the log alone; Reward grants its fixed five lives whatever
// they say.
void AdManager::HandleUserEarnedReward(const std::string& type, double amount) {
  GetScene().GetLog().Write("HandleRewardedAdRewarded event received for " + Decimal(amount) + " " + type);
  Reward();
}

void AdManager::HandleRewardedAdClosed() {
  GetScene().GetLog().Write("HandleRewardedAdClosed event received");
  rewardedAd->Load(_settings.RewardedUnitId);
}

// Both managers may be absent. Without a PlayInfoManager there is no offer to check, so the window
// is still closed, but no lives are added and the time scale stays as it is.
void AdManager::Reward() {
  PlayInfoManager* info = PlayInfoManager::_instance;
  // A reward that finds no offer waiting (its run has ended meanwhile) must not reach a later run.
  if (info && !info->AdOfferOpen()) return;
  if (info) info->AddLife(5);
  if (UIManager::_instance) UIManager::_instance->CloseAdChange();
  if (info) GetScene().GetClock().SetTimeScale(static_cast<float>(info->_curPlaySpeed));
}

}  // namespace game
