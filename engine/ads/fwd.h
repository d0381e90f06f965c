/*
 * Forward declarations that let headers name the advertising types without their definitions.
 */
#pragma once

namespace engine {

class AdService;
class BannerView;
class LocalAdService;
class RewardedAd;

}  // namespace engine
