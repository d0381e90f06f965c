#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An Ogg Vorbis sound file (libvorbisfile): what its headers say and its samples decoded. Sound
// files are outside input: the limits are WavInfo's, a broken file is an error naming it, and
// nothing in it is trusted beyond them.
struct OggVorbisFile {
  int channels = 0;
  int sampleRate = 0;
  std::uint64_t frames = 0;
  float length = 0.0f;  // seconds

  // The description from the file's headers; nothing (and `error` naming the file) when it is not
  // a readable Ogg Vorbis file or describes more than the game plays.
  [[nodiscard]] static std::optional<OggVorbisFile> ReadInfo(const std::filesystem::path& file,
                                                             std::string& error);
  // The samples as 16-bit, mono or stereo interleaved (more channels are mixed to mono), with
  // their channel count and rate. False (and `error`) when the file breaks off or is malformed.
  [[nodiscard]] static bool Decode(const std::filesystem::path& file, std::vector<std::int16_t>& samples,
                                   int& channels, int& sampleRate, std::string& error);
};

}  // namespace engine
