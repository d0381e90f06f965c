#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// What identifies the game to the advertising service, from the "AdSettings" text resource:
// {"AppId": "...", "BannerUnitId": "...", "RewardedUnitId": "..."}; other members are ignored.
struct AdSettings {
  std::string AppId;
  std::string BannerUnitId;
  std::string RewardedUnitId;

  // Nothing when the text is not such an object with three non-empty texts; `error` then says
  // what is wrong, e.g. `AdSettings.BannerUnitId: expected a non-empty text`.
  static std::optional<AdSettings> Parse(std::string_view json, std::string& error);
};

}  // namespace game
