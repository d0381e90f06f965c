#include "tools/asset_gen/asset_generator.h"

#include <system_error>

#include "tools/asset_gen/asset_list.h"
#include "tools/asset_gen/png_codec.h"
#include "tools/asset_gen/sound_synth.h"
#include "tools/asset_gen/sprite_painter.h"
#include "tools/asset_gen/wav_writer.h"

namespace assetgen {

namespace {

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

class Writer {
 public:
  Writer(std::filesystem::path outDir, AssetGenerator::Result& result)
      : _outDir(std::move(outDir)), _result(result) {}

  bool Sprite(const std::string& name, const Image& image) {
    const auto file = Prepare(name, ".png");
    if (!file) return false;
    if (!PngCodec::WriteFile(*file, image, _result.error)) return false;
    ++_result.sprites;
    return true;
  }

  bool Sound(const std::string& name, const std::vector<std::int16_t>& samples) {
    const auto file = Prepare(name, ".wav");
    if (!file) return false;
    if (!WavWriter::WriteFile(*file, samples, SoundSynth::kSampleRate, _result.error)) return false;
    ++_result.sounds;
    return true;
  }

 private:
  std::optional<std::filesystem::path> Prepare(const std::string& name, const char* extension) {
    if (!IsSafe(name)) {
      _result.error = "refused name \"" + name + "\": it would leave the output folder";
      return std::nullopt;
    }
    std::filesystem::path file = _outDir / (name + extension);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      _result.error = "cannot make " + file.parent_path().string() + ": " + ec.message();
      return std::nullopt;
    }
    return file;
  }

  std::filesystem::path _outDir;
  AssetGenerator::Result& _result;
};

std::string BaseName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

AssetGenerator::Result AssetGenerator::Run(const std::filesystem::path& resourceDir,
                                           const std::filesystem::path& outDir) {
  Result result;
  const auto list = AssetList::Read(resourceDir, result.error);
  if (!list) return result;
  Writer write(outDir, result);

  // Named sprites first: a piece or enemy sprite the scene also names keeps its table look.
  for (const std::string& name : list->sprites)
    if (!write.Sprite(name, SpritePainter::Named(name))) return result;
  // Every kind in every level folder: the shop shows level 1, tickets the next level.
  for (const AssetList::PieceKind& kind : list->pieces) {
    for (int level = 1; level <= 3; ++level) {
      const std::string name = "Piece/Level" + std::to_string(level) + "/" + kind.idx;
      if (!write.Sprite(name, SpritePainter::Piece(kind.shape, kind.colour, level))) return result;
    }
  }
  for (const std::string& path : list->enemySprites)
    if (!write.Sprite("Enemy/" + path, SpritePainter::Enemy(path))) return result;
  for (const AssetList::Clip& clip : list->clips)
    if (!write.Sound(clip.name, SoundSynth::Make(BaseName(clip.name), clip.sceneLength))) return result;
  result.ok = true;
  return result;
}

}  // namespace assetgen
