#pragma once

#include <cstdint>

namespace engine {

enum class AdPosition : std::uint8_t { Top, Bottom };

// A banner advertisement of the service's standard size, created by AdService::CreateBanner.
class BannerView {
 public:
  BannerView() = default;
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;
  virtual ~BannerView() = default;

  // Requests an advertisement for the banner; it shows once one has arrived.
  virtual void Load() = 0;
};

}  // namespace engine
