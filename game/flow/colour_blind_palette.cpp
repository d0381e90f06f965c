/*
 * Turns the palette's JSON text into a list of sprite recolourings and installs it in a scene.
 * Parse reads the matrices before the sprite rows, because a row names its set and takes a copy of
 * that set's nine numbers. Apply loads the text, parses it and replaces the scene's palette once
 * the whole text has proved good, so a fault in the last row still leaves the drawing as it was.
 */
#include "game/flow/colour_blind_palette.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_parse.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
constexpr const char* kFile = "ColourBlindPalette.json";

// Builds file, element and fault in that order: "ColourBlindPalette.json: sprites[1][2]: not a
// number of sprite pixels".
std::string At(const std::string& where, const std::string& what) {
  return std::string(kFile) + ": " + where + ": " + what;
}
}  // namespace

std::vector<engine::SpriteRecolour> ColourBlindPalette::Parse(std::string_view text, std::string& error) {
  nlohmann::json d;
  if (!engine::ParseJsonLimited(text, 8, d, error)) {
    error = std::string(kFile) + ": " + error;
    return {};
  }
  if (!d.is_object() || !d.contains("matrices") || !d["matrices"].is_object()) {
    error = At("matrices", "missing or not an object of the sets' matrices");
    return {};
  }
  std::map<std::string, std::array<float, 9>> matrices;
  for (const auto& [set, m] : d["matrices"].items()) {
    if (!m.is_array() || m.size() != 9) {
      error = At("matrices." + set, "not an array of 9 numbers");
      return {};
    }
    // Indexing creates the set's entry before it is filled; a bad number returns and drops the
    // whole map, so no half-read matrix reaches a sprite.
    std::array<float, 9>& out = matrices[set];
    for (std::size_t i = 0; i < 9; ++i) {
      if (!m[i].is_number()) {
        error = At("matrices." + set + "[" + std::to_string(i) + "]", "not a number");
        return {};
      }
      out[i] = m[i].get<float>();
    }
  }
  if (!d.contains("sprites") || !d["sprites"].is_array()) {
    error = At("sprites", "missing or not an array");
    return {};
  }
  std::vector<engine::SpriteRecolour> out;
  out.reserve(d["sprites"].size());
  for (std::size_t i = 0; i < d["sprites"].size(); ++i) {
    const nlohmann::json& s = d["sprites"][i];
    const std::string where = "sprites[" + std::to_string(i) + "]";
    // [sprite, set, cx, cy, radius]
    if (!s.is_array() || s.size() != 5 || !s[0].is_string() || !s[1].is_string()) {
      error = At(where, "not [sprite, set, cx, cy, radius]");
      return {};
    }
    const auto m = matrices.find(s[1].get<std::string>());
    if (m == matrices.end()) {
      error = At(where + "[1]", "\"" + s[1].get<std::string>() + "\" has no matrix");
      return {};
    }
    // Members 2 to 4 are the centre and the radius: 0 passes, -1 is refused.
    for (std::size_t k = 2; k < 5; ++k)
      if (!s[k].is_number() || s[k].get<double>() < 0.0) {
        error = At(where + "[" + std::to_string(k) + "]", "not a number of sprite pixels");
        return {};
      }
    out.push_back(
        {s[0].get<std::string>(), s[2].get<float>(), s[3].get<float>(), s[4].get<float>(), m->second});
  }
  return out;
}

bool ColourBlindPalette::Apply(engine::Scene& scene, std::string& error) {
  const engine::Resources* resources = scene.GetResources();
  const std::optional<std::string> text = resources ? resources->LoadText(kResource) : std::nullopt;
  if (!text) {
    error = std::string(kFile) + ": cannot be read; the pieces keep their standard colours";
    return false;
  }
  std::vector<engine::SpriteRecolour> recolours = Parse(*text, error);
  // An empty list means either a fault or a well-formed file with no rows. The text in `error`
  // tells them apart, so callers pass `error` in empty.
  if (recolours.empty()) {
    if (error.empty()) error = At("sprites", "empty: no sprite is recoloured");
    return false;
  }
  scene.GetPalette().Set(std::move(recolours));
  return true;
}

}  // namespace game
