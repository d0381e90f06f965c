#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::testpng {

inline std::uint32_t Crc32(const std::byte* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= static_cast<std::uint32_t>(p[i]);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

inline void PutBig32(std::vector<std::byte>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xffu));
}

inline void PutChunk(std::vector<std::byte>& out, std::string_view type, const std::vector<std::byte>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  for (char c : type) out.push_back(static_cast<std::byte>(c));
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A PNG file that declares `width` x `height` RGBA pixels and carries a few bytes of image data
// for far fewer: what a decoder sizes its image by is the header alone. The checksums are right,
// so a decoder that trusts the header goes on to allocate the declared pixels.
inline std::vector<std::byte> MakeDeclaredPng(std::uint32_t width, std::uint32_t height) {
  std::vector<std::byte> out;
  for (int c : {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a}) out.push_back(static_cast<std::byte>(c));
  std::vector<std::byte> ihdr;
  PutBig32(ihdr, width);
  PutBig32(ihdr, height);
  for (int c : {8, 6, 0, 0, 0}) ihdr.push_back(static_cast<std::byte>(c));  // 8-bit RGBA
  PutChunk(out, "IHDR", ihdr);
  // A zlib stream of one stored block of 64 zero bytes.
  std::vector<std::byte> idat = {std::byte{0x78}, std::byte{0x01}, std::byte{0x01}, std::byte{64},
                                 std::byte{0},    std::byte{0xbf}, std::byte{0xff}};
  idat.resize(idat.size() + 64);
  PutBig32(idat, 0x00400001u);  // Adler-32 of 64 zeros
  PutChunk(out, "IDAT", idat);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace engine::testpng
