/*
 * Gathers what the generator must draw or synthesise from two JSON tables and the scene. The
 * tables are checked entry by entry, and the first bad one ends the read with an error. The scene
 * is walked recursively and loosely, taking names wherever a matching member turns up. The walk
 * comes before the two last steps, which drop the piece sprites it found and add the synthesiser's
 * own clips after the scene's.
 */
#include "tools/asset_gen/asset_list.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/asset_gen/sound_synth.h"

namespace assetgen {

namespace {

using Json = nlohmann::json;

std::optional<Json> ReadJson(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value for the test below.
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    error = file.string() + ": not JSON";
    return std::nullopt;
  }
  return json;
}

// Table members may be JSON strings or numbers.
std::string Text(const Json& j) {
  // A string is returned without the quotes that dump() would keep, so "P101" and 101 become P101
  // and 101; a fraction or boolean falls through to dump().
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  return j.dump();
}

// The linear search keeps names in the order they were first met.
void AddOnce(std::vector<std::string>& list, std::string name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

// The first positive length wins and 0 means unknown: lengths 0, 2.5 and 4 for one name leave 2.5.
void AddClip(std::vector<AssetList::Clip>& clips, const std::string& name, float length) {
  for (AssetList::Clip& c : clips) {
    if (c.name != name) continue;
    if (c.sceneLength <= 0.0f) c.sceneLength = length;
    return;
  }
  clips.push_back({name, length});
}

// Every sprite and clip named anywhere in the scene, prefabs included: "sprite" members, arrays
// under members named like "...Sprites", and "clip" members with the clipLength beside them.
void Scan(const Json& j, AssetList& list) {
  if (j.is_array()) {
    for (const Json& e : j) Scan(e, list);
    return;
  }
  if (!j.is_object()) return;
  for (const auto& [key, value] : j.items()) {
    // Leaving out the first letter lets one test match both "sprite" and "...Sprites".
    const bool spriteKey = key.find("prite") != std::string::npos;
    if (spriteKey && value.is_string() && !value.get<std::string>().empty()) {
      AddOnce(list.sprites, value.get<std::string>());
    } else if (spriteKey && value.is_array()) {
      for (const Json& e : value)
        if (e.is_string() && !e.get<std::string>().empty()) AddOnce(list.sprites, e.get<std::string>());
    } else if (key == "type" && value == "CameraSettings") {
      // The camera's numbers are looked up in the object that holds "type", so member order does
      // not matter. A height of 1920 and a size of 12 give 1920 / 24 = 80. Both must be positive,
      // which also rules out a division by zero.
      const auto size = j.find("orthographicSize");
      const auto height = j.find("screenHeight");
      if (size != j.end() && height != j.end() && size->is_number() && height->is_number() &&
          size->get<float>() > 0.0f && height->get<float>() > 0.0f)
        list.canvasPixelsPerUnit = height->get<float>() / (2.0f * size->get<float>());
    } else if (key == "clip" && value.is_string() && !value.get<std::string>().empty()) {
      // A missing clipLength becomes 0, which a later mention of the same clip can still replace.
      const auto length = j.find("clipLength");
      AddClip(list.clips, value.get<std::string>(),
              length != j.end() && length->is_number() ? length->get<float>() : 0.0f);
    } else {
      // Plain values also land here and end at once, being neither array nor object.
      Scan(value, list);
    }
  }
}

}  // namespace

std::optional<AssetList> AssetList::Read(const std::filesystem::path& resourceDir, std::string& error) {
  const auto pieces = ReadJson(resourceDir / "PieceData.json", error);
  if (!pieces) return std::nullopt;
  const auto enemies = ReadJson(resourceDir / "EnemyData.json", error);
  if (!enemies) return std::nullopt;
  const auto scene = ReadJson(resourceDir / "Scenes" / "Main.json", error);
  if (!scene) return std::nullopt;

  AssetList list;
  if (!pieces->is_array() || !enemies->is_array()) {
    error = "the piece and enemy tables must be JSON arrays";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    const Json& e = (*pieces)[i];
    if (!e.is_object() || !e.contains("PieceIdx") || !e.contains("Shape") || !e.contains("Color") ||
        !e.contains("Level")) {
      error = "PieceData.json[" + std::to_string(i) + "]: needs PieceIdx, Shape, Color and Level";
      return std::nullopt;
    }
    PieceKind kind{Text(e["PieceIdx"]), Text(e["Shape"]), Text(e["Color"]), 1};
    try {
      // stoi throws on text without a leading number and on overflow; both are reported with the
      // entry's index.
      kind.level = std::stoi(Text(e["Level"]));
    } catch (const std::exception&) {
      error = "PieceData.json[" + std::to_string(i) + "].Level: not an integer";
      return std::nullopt;
    }
    list.pieces.push_back(std::move(kind));
  }
  for (std::size_t i = 0; i < enemies->size(); ++i) {
    const Json& e = (*enemies)[i];
    if (!e.is_object() || !e.contains("SpritePath")) {
      error = "EnemyData.json[" + std::to_string(i) + "]: needs SpritePath";
      return std::nullopt;
    }
    const std::string path = Text(e["SpritePath"]);
    const auto scale = e.find("Scale");
    const float s = scale != e.end() && scale->is_number() ? scale->get<float>() : 1.0f;
    // Enemies sharing a sprite share one entry, and enemyScales must stay index for index with
    // enemySprites. Scales 1.2 and then 0.8 for one path leave 1.2.
    const auto at = std::find(list.enemySprites.begin(), list.enemySprites.end(), path);
    if (at == list.enemySprites.end()) {
      list.enemySprites.push_back(path);
      list.enemyScales.push_back(s);
    } else {
      float& largest = list.enemyScales[static_cast<std::size_t>(at - list.enemySprites.begin())];
      largest = std::max(largest, s);
    }
  }
  Scan(*scene, list);
  // The piece templates name their kinds' sprites, which the piece table names all of.
  std::erase_if(list.sprites, [](const std::string& s) { return s.rfind("Piece/", 0) == 0; });
  // Added after the scan with length 0, so a clip the scene already gave keeps its length and
  // place.
  for (const std::string_view name : SoundSynth::KnownNames())
    AddClip(list.clips, "Sounds/" + std::string(name), 0.0f);
  return list;
}

}  // namespace assetgen
