#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Encodes mono 16-bit samples as an Ogg Vorbis file (libvorbisenc). The stream serial and the
// encoder's settings are fixed, so the same samples give the same bytes on every build.
class OggVorbisWriter {
 public:
  // Variable bit rate at this Vorbis quality (-0.1 to 1): the clips are short synthesised tones,
  // which keep their sound well below the encoder's default.
  static constexpr float kQuality = 0.5f;
  static constexpr int kSerial = 0x4d530001;

  // Empty when the encoder refuses the rate; `error` then says why.
  [[nodiscard]] static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples,
                                                        int sampleRate, std::string& error);
  [[nodiscard]] static bool WriteFile(const std::filesystem::path& file,
                                      const std::vector<std::int16_t>& samples, int sampleRate,
                                      std::string& error);
};

}  // namespace assetgen
