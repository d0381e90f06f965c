#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What the header of a RIFF/WAVE file says about its samples. Sound files are outside input: a
// header is trusted only within the limits below, and every size is computed in 64 bits.
struct WavInfo {
  // The most bytes of samples a sound may hold: minutes of CD-quality stereo, far more than any
  // of a phone game's sounds, and small enough to read into memory at once.
  static constexpr std::uint64_t kMaxDataBytes = std::uint64_t{64} << 20;
  // Chunks before the samples longer than this are refused.
  static constexpr std::uint64_t kMaxHeaderBytes = std::uint64_t{1} << 20;
  // A sound file bigger than this is refused before anything of it is read.
  static constexpr std::uint64_t kMaxFileBytes = kMaxDataBytes + kMaxHeaderBytes;
  static constexpr int kMaxChannels = 8;  // 7.1
  static constexpr int kMaxSampleRate = 384000;

  int format = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;  // 8, 16, 24 or 32 for integers; 32 or 64 for floats
  std::uint64_t frames = 0;
  std::size_t dataOffset = 0;  // where the samples start in the file
  std::size_t dataSize = 0;    // bytes of samples, at most kMaxDataBytes
  float length = 0.0f;         // seconds

  // Whether the samples are floating point (else integers, 8-bit ones unsigned).
  [[nodiscard]] bool IsFloat() const { return format == 3 || (format == 0xFFFE && bitsPerSample == 64); }

  // Reads the header from the first bytes of a file of `fileSize` bytes (the bytes must reach
  // at least the start of the sample data). Nothing when the header is malformed, describes
  // samples the game cannot play or more of them than kMaxDataBytes; `error` then says why.
  [[nodiscard]] static std::optional<WavInfo> Parse(std::span<const std::byte> bytes, std::uint64_t fileSize,
                                                    std::string& error);
  // The header of a file, after checking the file's size; the error names the file.
  [[nodiscard]] static std::optional<WavInfo> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
