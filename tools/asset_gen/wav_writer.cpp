/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it out
 * in one go. The order of the Tag and Put calls in Encode is the file's layout.
 */
#include "tools/asset_gen/wav_writer.h"

#include <fstream>

namespace assetgen {

namespace {
// Low byte first, as RIFF requires: 44100 in 4 bytes gives 44 AC 00 00 in hex.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xffu));
}
void Tag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  Tag(out, "RIFF");
  // Counts what follows the first 8 bytes: 100 samples give 236 in a 244-byte file.
  Put(out, 36 + dataSize, 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // integer PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, at 2 bytes a sample.
  Put(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Tag(out, "data");
  Put(out, dataSize, 4);
  for (const std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

bool WavWriter::WriteFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                          int sampleRate, std::string& error) {
  const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here, as write does nothing on a failed stream.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace assetgen
