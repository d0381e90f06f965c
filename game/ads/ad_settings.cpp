/*
 * Parses the advertising settings and checks them member by member, stopping at the first problem.
 * A result is returned just when all three texts are present, so callers never see a half-filled
 * one.
 */
#include "game/ads/ad_settings.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<AdSettings> AdSettings::Parse(std::string_view json, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which is tested next.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    error = "AdSettings: not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "AdSettings: expected an object";
    return std::nullopt;
  }
  AdSettings settings;
  const std::pair<const char*, std::string*> members[] = {
      {"AppId", &settings.AppId},
      {"BannerUnitId", &settings.BannerUnitId},
      {"RewardedUnitId", &settings.RewardedUnitId},
  };
  for (const auto& [name, out] : members) {
    const auto it = doc.find(name);
    // The order matters: the iterator must be valid before it is read, and get_ref throws unless
    // the value is a string.
    if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = std::string("AdSettings.") + name + ": expected a non-empty text";
      return std::nullopt;
    }
    *out = it->get<std::string>();
  }
  return settings;
}

}  // namespace game
