/*
 * Writes a run's snapshot as indented JSON and reads it back. FromText checks the text member by
 * member into a local SavedRun, stops at the first problem with the reason in `why`, and hands the
 * result over at the very end, so a failed read leaves `out` untouched. The small readers at the
 * top share one contract: they write their output on success and `why` on failure.
 */
#include "game/flow/saved_run.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace game {

namespace {

using nlohmann::json;

// The limits of a thousand million either way fit an `int`, so the cast below loses nothing. A
// number written with a fraction, such as 3.0, is refused too.
bool Int(const json& j, const char* key, int& out, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<long long>() < -1000000000LL ||
      it->get<long long>() > 1000000000LL) {
    why = std::string("\"") + key + "\" is not an integer";
    return false;
  }
  out = static_cast<int>(it->get<long long>());
  return true;
}

bool Bool(const json& j, const char* key, bool& out, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_boolean()) {
    why = std::string("\"") + key + "\" is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool Text(const json& j, const char* key, std::string& out, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    why = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::string SavedRun::ToText() const {
  json pieceList = json::array();
  for (const Piece& p : pieces)
    pieceList.push_back({{"kind", p.kind}, {"tile", p.tile}, {"applyDamage", p.applyDamage}});
  json offers = json::array();
  for (const Offer& o : shop) offers.push_back({{"kind", o.kind}, {"picked", o.picked}});
  json j = {{"version", kVersion}, {"life", life},           {"stage", stage},
            {"gold", gold},        {"playSpeed", playSpeed}, {"timeScale", timeScale},
            {"paused", paused},    {"adChance", adChance},   {"shopButton", shopButton},
            {"pieces", pieceList}, {"shop", offers},         {"stats", stats.ToJson()}};
  // Mode and date are written just where they say something: a Normal run has neither, Hard and
  // Endless have the mode, Daily has both. FromText relies on this and takes a missing mode as
  // Normal.
  if (mode != RunMode::Normal) j["mode"] = std::string(RunModeName(mode));
  if (mode == RunMode::Daily) j["date"] = date;
  return j.dump(2) + "\n";
}

bool SavedRun::FromText(std::string_view text, SavedRun& out, std::string& why) {
  json j;
  // The parser reports broken text by throwing; it is turned into a false return here, so callers
  // handle one kind of failure.
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    why = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  // Checked before the other members, so a save of another version is reported as that and not as
  // a missing member.
  int version = 0;
  if (!Int(j, "version", version, why)) return false;
  if (version != kVersion) {
    why = "version " + std::to_string(version) + ", this game reads version " + std::to_string(kVersion);
    return false;
  }
  SavedRun r;
  if (!Int(j, "life", r.life, why) || !Int(j, "stage", r.stage, why) || !Int(j, "gold", r.gold, why) ||
      !Int(j, "playSpeed", r.playSpeed, why) || !Bool(j, "paused", r.paused, why) ||
      !Bool(j, "adChance", r.adChance, why) || !Bool(j, "shopButton", r.shopButton, why))
    return false;
  const auto scale = j.find("timeScale");
  // Both ends are allowed, and a whole number such as 1 passes as well as 1.0.
  if (scale == j.end() || !scale->is_number() || scale->get<double>() < 0.0 || scale->get<double>() > 2.0) {
    why = "\"timeScale\" is not a number from 0 to 2";
    return false;
  }
  r.timeScale = scale->get<float>();
  if (const auto mode = j.find("mode"); mode != j.end()) {
    // A mode that is not a string ends in the same refusal as an unknown name.
    const std::optional<RunMode> m =
        mode->is_string() ? ParseRunMode(mode->get<std::string>()) : std::nullopt;
    if (!m) {
      why = "\"mode\" is not one of normal, hard, endless, daily";
      return false;
    }
    r.mode = *m;
  }
  // The date is read for a Daily alone; in other modes a stray one is ignored. The message below
  // replaces the one from Text, so a missing and a malformed date read alike.
  if (r.mode == RunMode::Daily && (!Text(j, "date", r.date, why) || !IsRunDate(r.date))) {
    why = "\"date\" of a daily run is not a date YYYY-MM-DD";
    return false;
  }
  const auto pieces = j.find("pieces");
  const auto shop = j.find("shop");
  if (pieces == j.end() || !pieces->is_array() || shop == j.end() || !shop->is_array()) {
    why = "\"pieces\" and \"shop\" must be arrays";
    return false;
  }
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    Piece p;
    if (!(*pieces)[i].is_object() || !Text((*pieces)[i], "kind", p.kind, why) ||
        !Int((*pieces)[i], "tile", p.tile, why)) {
      // The readers fill `why` when they fail, so if the caller passed it in empty, it is still
      // empty here just when the element was no object.
      why = "pieces[" + std::to_string(i) + "]: " + (why.empty() ? "not an object" : why);
      return false;
    }
    const auto damage = (*pieces)[i].find("applyDamage");
    if (damage == (*pieces)[i].end() || !damage->is_number() || !(damage->get<double>() >= 0.0) ||
        damage->get<double>() > 1e9) {
      why = "pieces[" + std::to_string(i) + "]: \"applyDamage\" is not a number from 0";
      return false;
    }
    p.applyDamage = damage->get<float>();
    r.pieces.push_back(std::move(p));
  }
  for (std::size_t i = 0; i < shop->size(); ++i) {
    Offer o;
    if (!(*shop)[i].is_object() || !Text((*shop)[i], "kind", o.kind, why) ||
        !Bool((*shop)[i], "picked", o.picked, why)) {
      why = "shop[" + std::to_string(i) + "]: " + (why.empty() ? "not an object" : why);
      return false;
    }
    r.shop.push_back(std::move(o));
  }
  // Optional, unlike the members above, but stats that are present and do not read fail the whole
  // save. `hasStats` tells a run without figures from one whose figures are all zero.
  if (const auto stats = j.find("stats"); stats != j.end()) {
    if (!r.stats.FromJson(*stats, why)) return false;
    r.hasStats = true;
  }
  out = std::move(r);
  return true;
}

}  // namespace game
