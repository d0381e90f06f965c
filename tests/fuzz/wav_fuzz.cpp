// The WAV header parser on outside bytes, read as a whole file and as the first bytes of a file
// that goes on far beyond them (what ReadFile hands it for a large file). Whatever it accepts
// is a format the sound loader can play, with every sample inside the file and within the caps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/wav_info.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "accepted header breaks: %s\n", what);
    std::abort();
  }
}

void ParseAs(std::span<const std::byte> bytes, std::uint64_t fileSize) {
  using engine::WavInfo;
  std::string error;
  const auto info = WavInfo::Parse(bytes, fileSize, error);
  if (!info) {
    Check(!error.empty(), "a refusal without a reason");
    CheckMessages({error});
    return;
  }
  Check(info->format == 1 || info->format == 3 || info->format == 0xFFFE, "format");
  Check(info->channels >= 1 && info->channels <= WavInfo::kMaxChannels, "channels");
  Check(info->sampleRate >= 1 && info->sampleRate <= WavInfo::kMaxSampleRate, "sample rate");
  const int bits = info->bitsPerSample;
  Check(bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64, "sample size");
  Check(!info->IsFloat() || bits >= 32, "float sample size");
  Check(info->dataSize <= WavInfo::kMaxDataBytes, "data cap");
  Check(info->dataOffset <= bytes.size(), "samples start inside the header read");
  Check(std::uint64_t{info->dataOffset} + info->dataSize <= fileSize, "samples inside the file");
  const std::uint64_t frameBytes = std::uint64_t(info->channels) * std::uint64_t(bits / 8);
  Check(info->frames * frameBytes <= info->dataSize, "frames inside the data chunk");
  Check(std::isfinite(info->length) && info->length >= 0.0f, "length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  ParseAs(bytes, size);
  ParseAs(bytes, engine::WavInfo::kMaxFileBytes * 64);
  return 0;
}
