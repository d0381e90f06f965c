/*
 * Turns the front of a WAV file into a checked description: format, rate, where the samples lie
 * and how long they last. ReadFile checks the size on disk, loads at most kMaxHeaderBytes and
 * passes them to Parse along with the full file size. Parse walks the chunks up to the data chunk,
 * then checks the format fields before dividing by values taken from them. A failure returns
 * nothing and leaves the reason in `error`, which ReadFile prefixes with the path once Parse has
 * run.
 */
#include "engine/audio/wav_info.h"

#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Little-endian: 44 AC 00 00 gives 44100. The caller checks first that four bytes exist at `at`.
std::uint32_t U32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

int U16(std::span<const std::byte> b, std::size_t at) {
  return static_cast<int>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8);
}

// Compares exactly four bytes, so a tag needs four characters, as in "fmt " with its space.
bool TagIs(std::span<const std::byte> b, std::size_t at, std::string_view tag) {
  return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

// "N bytes" with, for large N, the size in MiB a reader takes in at a glance.
std::string Bytes(std::uint64_t n) {
  std::string s = std::to_string(n) + " bytes";
  if (n >= (1u << 20)) s += " (" + std::to_string(n >> 20) + " MiB)";
  return s;
}

// Whether the loader can turn samples of this format and size into sound.
bool SampleSizeSupported(int format, int bits) {
  switch (format) {
    case 1:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case 3:
      return bits == 32 || bits == 64;
    default:  // extensible: integers, or 64-bit floats
      return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
  }
}

}  // namespace

std::optional<WavInfo> WavInfo::Parse(std::span<const std::byte> bytes, std::uint64_t fileSize,
                                      std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < 12 || fileSize < 12) return fail("shorter than a RIFF header");
  if (!TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return fail("not a RIFF/WAVE file");

  WavInfo info;
  bool haveFormat = false;
  int blockAlign = 0;
  std::uint64_t at = 12;
  while (true) {
    // A chunk header takes 8 bytes. Missing from the file itself, there is no data chunk; missing
    // only from the loaded front, earlier chunks pushed it too far back.
    if (at + 8 > bytes.size()) {
      return fail(at + 8 > fileSize ? "no data chunk" : "header too long to read");
    }
    const auto chunk = static_cast<std::size_t>(at);
    const std::uint64_t size = U32(bytes, chunk + 4);
    const std::uint64_t body = at + 8;
    if (TagIs(bytes, chunk, "fmt ")) {
      if (size < 16 || body + 16 > bytes.size()) return fail("format chunk too short");
      const auto b = static_cast<std::size_t>(body);
      info.format = U16(bytes, b);
      info.channels = U16(bytes, b + 2);
      // Clearing the top bit keeps the int from going negative; 0x80000000 becomes 0 and is
      // refused below.
      info.sampleRate = static_cast<int>(U32(bytes, b + 4) & 0x7fffffffu);
      blockAlign = U16(bytes, b + 12);
      info.bitsPerSample = U16(bytes, b + 14);
      haveFormat = true;
    } else if (TagIs(bytes, chunk, "data")) {
      if (!haveFormat) return fail("data chunk before the format chunk");
      // Compared with the file's size, not the loaded bytes, because the samples usually reach
      // beyond the front part. The 64-bit sum cannot wrap with a 32-bit size.
      if (body + size > fileSize) return fail("data chunk runs past the end of the file");
      if (size > kMaxDataBytes)
        return fail("data chunk of " + Bytes(size) + " refused: a sound holds at most " +
                    Bytes(kMaxDataBytes));
      info.dataOffset = static_cast<std::size_t>(body);
      info.dataSize = static_cast<std::size_t>(size);
      break;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1u);
    if (at > fileSize) return fail("chunk runs past the end of the file");
  }

  if (info.format != 1 && info.format != 3 && info.format != 0xFFFE)
    return fail("unsupported sample format " + std::to_string(info.format));
  if (info.channels == 0) return fail("no channels");
  if (info.channels > kMaxChannels)
    return fail(std::to_string(info.channels) + " channels refused: a sound has at most " +
                std::to_string(kMaxChannels));
  if (info.sampleRate == 0) return fail("sample rate 0");
  if (info.sampleRate > kMaxSampleRate)
    return fail("sample rate of " + std::to_string(info.sampleRate) + " Hz refused: at most " +
                std::to_string(kMaxSampleRate));
  if (!SampleSizeSupported(info.format, info.bitsPerSample))
    return fail("unsupported sample size of " + std::to_string(info.bitsPerSample) + " bits for format " +
                std::to_string(info.format));
  // 2 channels of 16 bits make 4 bytes. The checks above keep this above zero for the division
  // below.
  const std::int64_t frameBytes = std::int64_t{info.channels} * info.bitsPerSample / 8;
  if (blockAlign != frameBytes)
    return fail("block size " + std::to_string(blockAlign) + " does not match " +
                std::to_string(info.channels) + " channels of " + std::to_string(info.bitsPerSample) +
                " bits");
  // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
  info.frames = info.dataSize / static_cast<std::uint64_t>(frameBytes);
  info.length = static_cast<float>(static_cast<double>(info.frames) / info.sampleRate);
  error.clear();
  return info;
}

std::optional<WavInfo> WavInfo::ReadFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::uint64_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (fileSize > kMaxFileBytes) {
    error = file.string() + ": file of " + Bytes(fileSize) + " refused: a sound file is at most " +
            Bytes(kMaxFileBytes);
    return std::nullopt;
  }
  std::vector<std::byte> head(
      static_cast<std::size_t>(fileSize < kMaxHeaderBytes ? fileSize : kMaxHeaderBytes));
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Also catches a file that yields fewer bytes than its reported size promised.
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  auto info = Parse(head, fileSize, error);
  if (!info) error = file.string() + ": " + error;
  return info;
}

}  // namespace engine
