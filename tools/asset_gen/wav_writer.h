/*
 * Turns samples into WAV bytes, in memory or on disk, with no state between calls.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Writes mono 16-bit PCM RIFF/WAVE files.
class WavWriter {
 public:
  // With no samples the result is the 44-byte header alone.
  [[nodiscard]] static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples,
                                                        int sampleRate);
  // Replaces an existing file; `error` is set only on failure.
  [[nodiscard]] static bool WriteFile(const std::filesystem::path& file,
                                      const std::vector<std::int16_t>& samples, int sampleRate,
                                      std::string& error);
};

}  // namespace assetgen
