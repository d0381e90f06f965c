/*
 * Converts between RGBA pixels and PNG bytes, with zlib doing the compression and the checksums.
 * Encode filters the rows, deflates them and wraps the result in chunks; Decode walks the chunks,
 * joins the compressed data, inflates it, undoes the filters and widens RGB to RGBA. The file
 * methods wrap these two and name the path in their errors. Decode accepts more than Encode
 * produces, such as RGB pixels, split data chunks and the other row filters.
 */
#include "tools/asset_gen/png_codec.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers high byte first: 180 is pushed as 0, 0, 0, 180.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xffu));
}

// Each byte is widened before its shift, because a plain byte promotes to signed int, which 0x80
// << 24 would overflow.
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// The length counts the body alone, while the CRC covers type and body, so `start` is taken after
// the length is written. `type` must have at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. For 100, 50 and 60 that sum is 90, the distances are 10, 40 and 30, and a
// wins. Ties go to a, then b; another order would restore wrong pixels.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Image& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  // Each row is stored with the "Sub" filter, which suits flat shapes well.
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * stride;
    // The row's filter type, which makes every stored row stride + 1 bytes long.
    raw.push_back(1);
    // Differences are taken per channel, four bytes back, and wrap at 256: 10 after 250 is stored
    // as 16, and 250 + 16 wraps back to 10 when decoded.
    for (std::size_t i = 0; i < stride; ++i)
      raw.push_back(static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
  }
  // Room for the worst case; compress2 then replaces packedSize with the length really used, and
  // the buffer is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool PngCodec::WriteFile(const std::filesystem::path& file, const Image& image, std::string& error) {
  const std::vector<std::uint8_t> bytes = Encode(image);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<Image> PngCodec::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return fail("no PNG signature");
  Image image;
  int channels = 0;
  bool ended = false;
  std::vector<std::uint8_t> packed;
  std::size_t at = 8;
  // Only IEND ends the walk, so a file that stops earlier fails instead of giving a partial
  // picture. Bytes after IEND are ignored.
  while (!ended) {
    // Length, type and CRC take 12 bytes, the least a chunk can have.
    if (at + 12 > bytes.size()) return fail("truncated chunk");
    const std::uint32_t size = Get32(bytes.data() + at);
    if (at + 12 + size > bytes.size()) return fail("chunk runs past the end");
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::uint8_t* body = type + 4;
    if (crc32(0L, type, size + 4) != Get32(body + size)) return fail("bad chunk CRC");
    // Chunks of other types must pass the CRC check too, but are then skipped.
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (size != 13) return fail("bad IHDR");
      image.width = static_cast<int>(Get32(body));
      image.height = static_cast<int>(Get32(body + 4));
      if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[12] != 0)
        return fail("only 8-bit RGB or RGBA without interlace is read");
      channels = body[9] == 6 ? 4 : 3;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The compressed stream may be cut between chunks at any byte, so the pieces are joined here
      // and inflated together after the loop.
      packed.insert(packed.end(), body, body + size);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    at += 12 + size;
  }
  // channels is still 0 when no IHDR was met.
  if (channels == 0 || image.width <= 0 || image.height <= 0) return fail("no image header");
  const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // raw has exactly the size the header promises: a longer stream fails inside uncompress, a
  // shorter one fails the size comparison.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return fail("bad compressed pixel data");

  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(image.height));
  const std::size_t bpp = static_cast<std::size_t>(channels);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = raw.data() + y * (stride + 1) + 1;
    std::uint8_t* row = pixels.data() + y * stride;
    // Neighbours come from rows already restored, so the work must go top to bottom and left to
    // right. Those outside the picture count as 0.
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = up && i >= bpp ? up[i - bpp] : 0;
      int pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          // The sum is an int and does not wrap: 200 and 100 average to 150.
          pred = (a + b) / 2;
          break;
        case 4:
          pred = Paeth(a, b, c);
          break;
        default:
          return fail("unknown row filter " + std::to_string(filter));
      }
      row[i] = static_cast<std::uint8_t>(in[i] + pred);
    }
  }
  if (channels == 4) {
    image.rgba = std::move(pixels);
  } else {
    // Three bytes become four, the added alpha being fully opaque.
    image.rgba.reserve(pixels.size() / 3 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 3)
      image.rgba.insert(image.rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
  }
  // Clears any message the caller's string held before, so success leaves it empty.
  error.clear();
  return image;
}

std::optional<Image> PngCodec::ReadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  // The extra parentheses keep this from being read as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  auto image = Decode(bytes, error);
  if (!image) error = file.string() + ": " + error;
  return image;
}

}  // namespace assetgen
