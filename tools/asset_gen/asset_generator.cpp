#include "tools/asset_gen/asset_generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "tools/asset_gen/asset_list.h"
#include "tools/asset_gen/atlas_packer.h"
#include "tools/asset_gen/ogg_vorbis_writer.h"
#include "tools/asset_gen/png_compressor.h"
#include "tools/asset_gen/sound_synth.h"
#include "tools/asset_gen/svg_rasterizer.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Sprite pixels to a world unit, as the window draws them.
constexpr double kSpritePixelsPerUnit = 100.0;

// Names must stay inside the output folder, like the game's own resource lookups.
bool IsSafe(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Prepare(const fs::path& file, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) error = "cannot make " + file.parent_path().string() + ": " + ec.message();
  return !ec;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
  if (!Prepare(file, error)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

std::string BaseName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Every Art/**.svg by sprite name, in name order.
bool ReadArt(const fs::path& art, std::vector<AtlasPacker::Sprite>& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(art, ec)) {
    error = "no art folder " + art.string();
    return false;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  }
  if (ec) {
    error = "cannot list " + art.string() + ": " + ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    auto source = SvgSource::Read(file, error);
    if (!source) return false;
    out.push_back({fs::relative(file, art).replace_extension().generic_string(), std::move(*source), 1.0});
  }
  return true;
}

// Files of an earlier generator (loose PNGs, WAV sounds) would be found before what this one
// writes, or in place of nothing, and shipped.
void RemoveStaleFiles(const fs::path& outDir) {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (auto it = fs::recursive_directory_iterator(outDir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".png" || ext == ".wav")) stale.push_back(it->path());
  }
  for (const fs::path& p : stale) fs::remove(p, ec);
}

// Page pixels to a sprite pixel: enough for the largest the 1080 x 1920 canvas draws the sprite,
// and never fewer than its own. Enemies are drawn at their table's Scale (walk frames alike);
// everything else at about its own size.
double Density(const std::string& name, const AssetList& list) {
  if (name.rfind("Enemy/", 0) != 0) return 1.0;
  std::string path = name.substr(6);
  if (const std::size_t walk = path.rfind("_Walk"); walk != std::string::npos) path.resize(walk);
  const auto it = std::find(list.enemySprites.begin(), list.enemySprites.end(), path);
  if (it == list.enemySprites.end()) return 1.0;
  const float scale = list.enemyScales[static_cast<std::size_t>(it - list.enemySprites.begin())];
  const double drawn = scale * list.canvasPixelsPerUnit / kSpritePixelsPerUnit;
  // Quarter steps, so that a small change of a table's scale does not move the whole page.
  return std::max(1.0, std::ceil(drawn * 4.0) / 4.0);
}

}  // namespace

AssetGenerator::Result AssetGenerator::Run(const fs::path& resourceDir, const fs::path& outDir,
                                           const std::string& rsvg, const std::string& optipng) {
  Result result;
  const auto list = AssetList::Read(resourceDir, result.error);
  if (!list) return result;

  std::vector<AtlasPacker::Sprite> art;
  if (!ReadArt(resourceDir / "Art", art, result.error)) return result;
  for (AtlasPacker::Sprite& sprite : art) sprite.density = Density(sprite.name, *list);
  std::vector<std::string> named = list->sprites;
  for (const AssetList::PieceKind& kind : list->pieces)
    for (int level = 1; level <= 3; ++level)
      named.push_back("Piece/Level" + std::to_string(level) + "/" + kind.idx);
  for (const std::string& path : list->enemySprites) named.push_back("Enemy/" + path);
  for (const std::string& name : named) {
    if (!IsSafe(name)) {
      result.error = "refused sprite name \"" + name + "\": it would leave the output folder";
      return result;
    }
    const bool drawn = std::any_of(art.begin(), art.end(), [&](const auto& a) { return a.name == name; });
    if (!drawn) {
      result.error =
          "no art for sprite \"" + name + "\": draw " + (resourceDir / "Art" / (name + ".svg")).string();
      return result;
    }
  }

  const auto atlas = AtlasPacker::Pack(art, result.error);
  if (!atlas) return result;
  RemoveStaleFiles(outDir);
  const SvgRasterizer rasterizer(rsvg);
  std::vector<std::string> pageNames;
  for (std::size_t i = 0; i < atlas->pages.size(); ++i) {
    pageNames.push_back("Atlas/Page" + std::to_string(i));
    const fs::path svg = outDir / (pageNames.back() + ".svg");
    if (!WriteText(svg, atlas->pages[i].svg, result.error)) return result;
    const bool drawn = rasterizer.Run(svg, outDir / (pageNames.back() + ".png"), result.error);
    std::error_code ec;
    fs::remove(svg, ec);  // the page's SVG is only the rasterizer's input; the game never reads it
    if (!drawn) return result;
    if (!PngCompressor(optipng).Run(outDir / (pageNames.back() + ".png"), result.error)) return result;
  }
  if (!WriteText(outDir / "Atlas" / "Sprites.json", AtlasPacker::Index(*atlas, pageNames), result.error))
    return result;
  result.sprites = static_cast<int>(atlas->sprites.size());
  result.pages = static_cast<int>(atlas->pages.size());

  for (const AssetList::Clip& clip : list->clips) {
    if (!IsSafe(clip.name)) {
      result.error = "refused clip name \"" + clip.name + "\": it would leave the output folder";
      return result;
    }
    const fs::path file = outDir / (clip.name + ".ogg");
    if (!Prepare(file, result.error)) return result;
    if (!OggVorbisWriter::WriteFile(file, SoundSynth::Make(BaseName(clip.name), clip.sceneLength),
                                    SoundSynth::SampleRate(BaseName(clip.name)), result.error))
      return result;
    ++result.sounds;
  }
  result.ok = true;
  return result;
}

}  // namespace assetgen
