/*
 * Registers the component and its method under the names that scene data uses, so renaming either
 * string breaks scenes that refer to it.
 */
#include "game/ads/register_ads_types.h"

#include "engine/scene/type_registry.h"
#include "game/ads/ad_manager.h"

namespace game {

void RegisterAdsTypes() {
  engine::TypeRegistry::Global().Add<AdManager>("AdManager").Method("PlayRewardAd", &AdManager::PlayRewardAd);
}

}  // namespace game
