/*
 * Checks the reading and decoding of Ogg Vorbis files by encoding a short tone and then damaging
 * copies of its bytes. SetUp encodes the good bytes anew for each test, Cut and single-byte
 * changes derive broken versions from them, and Write puts them on disk, since ReadInfo and Decode
 * take a path. Both report failure through their result and explain it in an error string, which
 * must name the file.
 */
#include "engine/audio/ogg_vorbis_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_folder.h"
#include "tools/asset_gen/ogg_vorbis_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kClipRate = 22050;
constexpr int kFrames = 2205;  // 0.1 s

// A square wave that changes sign every 25 samples, starting at -12000. A period is 50 samples, so
// at 22050 Hz it sounds at 441 Hz.
std::vector<std::int16_t> Tone() {
  std::vector<std::int16_t> s(kFrames);
  for (int i = 0; i < kFrames; ++i) s[static_cast<std::size_t>(i)] = (i / 25) % 2 ? 12000 : -12000;
  return s;
}

class OggVorbisFileTest : public testsupport::TestFolder {
 protected:
  // The override hides the base SetUp, so it is called explicitly before the test's own
  // preparation.
  void SetUp() override {
    TestFolder::SetUp();
    std::string error;
    good = assetgen::OggVorbisWriter::Encode(Tone(), kClipRate, error);
    ASSERT_FALSE(good.empty()) << error;
  }
  // Opening the stream truncates, so tests reuse one name for case after case. The stream closes
  // on return, so the bytes are on disk before a reader opens the file.
  fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = dir / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  // `n` must not exceed the size of `good`, or the range runs past its end.
  std::vector<std::uint8_t> Cut(std::size_t n) const {
    return {good.begin(), good.begin() + static_cast<long>(n)};
  }

  std::vector<std::uint8_t> good;
};

TEST_F(OggVorbisFileTest, ReadsItsLengthAndDecodesEverySample) {
  const fs::path file = Write("Beep.ogg", good);
  std::string error;
  const auto info = OggVorbisFile::ReadInfo(file, error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->sampleRate, kClipRate);
  // The exact count, not one rounded up to whole Vorbis blocks.
  EXPECT_EQ(info->frames, static_cast<std::uint64_t>(kFrames));
  EXPECT_FLOAT_EQ(info->length, 0.1f);
  std::vector<std::int16_t> samples;
  int channels = 0;
  int rate = 0;
  ASSERT_TRUE(OggVorbisFile::Decode(file, samples, channels, rate, error)) << error;
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, kClipRate);
}

// Files without a whole Ogg Vorbis header: each is refused with its name and the reason, before
// any sample is decoded.
TEST_F(OggVorbisFileTest, BrokenFilesAreRefusedByName) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> badMagic = good;
  badMagic[0] = 'X';
  std::vector<std::uint8_t> badCodec = good;
  // The first page has a 27-byte header and one segment length, then the packet's type byte, so
  // index 29 is the 'v'.
  badCodec[29] ^= 0xff;  // inside "vorbis" of the identification header
  const std::vector<std::uint8_t> text = {'R', 'I', 'F', 'F', 'n', 'o', 't', ' ', 'o', 'g', 'g'};
  // The cut at 58 keeps exactly the first page: 28 bytes of page header and the 30-byte
  // identification packet. The comment and setup headers are then missing.
  const std::vector<Case> cases = {
      {"an empty file", {}},
      {"a WAV's first bytes", text},
      {"a broken page magic", badMagic},
      {"another codec's header", badCodec},
      {"the first page alone", Cut(58)},
      {"cut inside the codebooks", Cut(200)},
  };
  for (const Case& c : cases) {
    const fs::path file = Write("Broken.ogg", c.bytes);
    std::string error;
    EXPECT_FALSE(OggVorbisFile::ReadInfo(file, error)) << c.name;
    EXPECT_NE(error.find(file.string() + ": is not an Ogg Vorbis file"), std::string::npos)
        << c.name << ": " << error;
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    // Without this, the text left by ReadInfo could satisfy the check on Decode's message.
    error.clear();
    EXPECT_FALSE(OggVorbisFile::Decode(file, samples, channels, rate, error)) << c.name;
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
  }
}

// A file cut at any point or with any byte changed never crashes the decoder, never gives more
// samples than its headers said, and a refusal always names the file.
TEST_F(OggVorbisFileTest, DamagedFilesDecodeWhatTheyHoldOrAreRefused) {
  std::vector<std::vector<std::uint8_t>> damaged;
  // Starts with the empty file and stays below the full size, so the undamaged file is never among
  // the cuts.
  for (std::size_t n = 0; n < good.size(); n += 97) damaged.push_back(Cut(n));
  for (std::size_t at = 0; at < good.size(); at += 41) {
    std::vector<std::uint8_t> b = good;
    // The mask changes with the position: 0x5a at byte 0, 0x83 at byte 41. Different bits are hit
    // along the file.
    b[at] ^= static_cast<std::uint8_t>(0x5a + at);
    damaged.push_back(std::move(b));
  }
  int refused = 0;
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const fs::path file = Write("Damaged.ogg", damaged[i]);
    std::string error;
    const auto info = OggVorbisFile::ReadInfo(file, error);
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    std::string decodeError;
    const bool decoded = OggVorbisFile::Decode(file, samples, channels, rate, decodeError);
    // A refusal by either call counts. ReadInfo's message is checked if it failed, otherwise
    // Decode's.
    if (!info || !decoded) {
      ++refused;
      const std::string& why = info ? decodeError : error;
      EXPECT_NE(why.find(file.string()), std::string::npos) << "case " << i << ": " << why;
      continue;
    }
    // An upper bound only: a file cut within its audio may pass both calls and give fewer samples.
    // Samples are counted per channel, hence the product.
    EXPECT_LE(samples.size(), info->frames * static_cast<std::uint64_t>(channels)) << "case " << i;
    EXPECT_GE(channels, 1) << "case " << i;
    EXPECT_LE(channels, 2) << "case " << i;
  }
  // Shows that the refusal branch really ran; the empty cut alone should reach it.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace engine
