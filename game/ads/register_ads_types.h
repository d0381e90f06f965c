#pragma once

namespace game {

// Makes AdManager and its "PlayRewardAd" handler known to the scene file. Calling it again does
// nothing.
void RegisterAdsTypes();

}  // namespace game
