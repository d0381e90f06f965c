/*
 * Reads a PNG's width and height from its first 24 bytes without decoding anything. Parse checks
 * the signature, the length, the IHDR chunk and then the size limits, and the first check to fail
 * supplies the message.
 */
#include "engine/resources/png_info.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caller must make sure four bytes exist from `at`. Bytes 00 00 02 80 give 640.
std::uint32_t BigEndian32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
}

}  // namespace

std::optional<PngInfo> PngInfo::Parse(std::span<const std::byte> bytes, std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  // Compares only the bytes present, so a truncated PNG is reported as too short rather than as
  // another format; empty input skips the comparison.
  const std::size_t start = std::min(bytes.size(), kSignature.size());
  if (start > 0 && std::memcmp(bytes.data(), kSignature.data(), start) != 0) return fail("not a PNG file");
  // Past this check the fixed offsets below, up to byte 23, are in range.
  if (bytes.size() < kHeaderBytes) return fail("shorter than a PNG header");
  // The PNG format puts IHDR first, 13 bytes long.
  if (BigEndian32(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return fail("no IHDR chunk at the start");
  PngInfo info;
  info.width = BigEndian32(bytes, 16);
  info.height = BigEndian32(bytes, 20);
  const std::string size = std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels";
  if (info.width == 0 || info.height == 0) return fail("declares " + size);
  if (info.width > kMaxSide || info.height > kMaxSide)
    return fail("declares " + size + "; a sprite is at most " + std::to_string(kMaxSide) + " pixels a side");
  // Both sides can pass while the area does not: 8192 x 8192 is 67,108,864 pixels, over the
  // 16,777,216 allowed, whereas 8192 x 2048 just fits.
  if (std::uint64_t{info.width} * info.height > kMaxPixels)
    return fail("declares " + size + "; a sprite has at most " + std::to_string(kMaxPixels) + " pixels");
  error.clear();
  return info;
}

}  // namespace engine
