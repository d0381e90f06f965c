#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What the header of a RIFF/WAVE file says about its samples.
struct WavInfo {
  int format = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint64_t frames = 0;
  std::size_t dataOffset = 0;  // where the samples start in the file
  std::size_t dataSize = 0;    // bytes of samples
  float length = 0.0f;         // seconds

  // Reads the header from the first bytes of a file of `fileSize` bytes (the bytes must reach
  // at least the start of the sample data). Nothing when the header is malformed; `error`
  // then says why.
  [[nodiscard]] static std::optional<WavInfo> Parse(std::span<const std::byte> bytes, std::uint64_t fileSize,
                                                    std::string& error);
  [[nodiscard]] static std::optional<WavInfo> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
