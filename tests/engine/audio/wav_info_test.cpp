/*
 * Checks which WAV headers WavInfo accepts and which it refuses. The accepting tests compare the
 * parsed fields with values that follow from the WavSpec given to MakeWav; the refusing ones look
 * for a fragment of the reason in the error string. Parse is given the bytes at hand and the size
 * of the file separately, so a header that declares gigabytes of samples can be tested from 44
 * bytes. ReadFile is run on real files in a temporary folder made for the test.
 */
#include "engine/audio/wav_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "wav_test_file.h"

namespace engine {
namespace {

using testwav::MakeWav;
using testwav::WavSpec;

// Gives the bytes' own size as the file size, so they count as a whole file and not as the start
// of a longer one.
std::optional<WavInfo> ParseAll(const std::vector<std::byte>& bytes, std::string& error) {
  return WavInfo::Parse(bytes, bytes.size(), error);
}

TEST(WavInfo, ReadsTheHeader) {
  std::string error;
  // The default WavSpec has 4000 frames at 8000 Hz, hence 0.5 seconds. The samples start at 44: 12
  // bytes of RIFF header, 24 of format chunk, 8 for the data chunk's tag and size.
  const auto mono = ParseAll(MakeWav({}), error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->sampleRate, 8000);
  EXPECT_EQ(mono->bitsPerSample, 16);
  EXPECT_EQ(mono->frames, 4000u);
  EXPECT_FLOAT_EQ(mono->length, 0.5f);
  EXPECT_EQ(mono->dataOffset, 44u);

  // Other chunks before the data are skipped, padding included.
  const auto stereo = ParseAll(
      MakeWav({.channels = 2, .sampleRate = 22050, .bits = 8, .frames = 22050, .listChunkSize = 7}), error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->frames, 22050u);
  EXPECT_FLOAT_EQ(stereo->length, 1.0f);
  // The LIST chunk adds 8 bytes of tag and size, its 7 bytes and one of padding, so the samples
  // start at 60. Without counting the padding, the next tag would be looked for one byte early.
  EXPECT_EQ(stereo->dataOffset, 44u + 8u + 8u);

  // Format 3 holds floating-point samples; 12000 frames at 48000 Hz last 0.25 seconds.
  const auto floats =
      ParseAll(MakeWav({.format = 3, .sampleRate = 48000, .bits = 32, .frames = 12000}), error);
  ASSERT_TRUE(floats) << error;
  EXPECT_FLOAT_EQ(floats->length, 0.25f);
}

struct Malformed {
  const char* name;
  std::vector<std::byte> bytes;
  // A fragment that the error must contain, not the whole message.
  const char* why;
  std::uint64_t fileSize = 0;  // 0: the bytes are the whole file
};

// Works on its own copy of the bytes. The index is not checked, so it must lie inside them.
std::vector<std::byte> Patched(std::vector<std::byte> b, std::size_t at, char c) {
  b[at] = static_cast<std::byte>(c);
  return b;
}

std::vector<std::byte> Truncated(std::vector<std::byte> b, std::size_t size) {
  b.resize(size);
  return b;
}

TEST(WavInfo, RefusesMalformedHeaders) {
  // Cutting at 36 keeps the RIFF header and the format chunk and ends where the data chunk would
  // begin; cutting at 100 leaves 56 of the 8000 sample bytes declared. Several cases set
  // blockAlign by hand, so that the field under test is wrong and not the block size derived from
  // it. The last two give a file size large enough for the declared data, which leaves the cap on
  // the data as the reason to refuse.
  const std::vector<Malformed> cases = {
      {"empty", {}, "shorter"},
      {"not RIFF", Patched(MakeWav({}), 0, 'X'), "RIFF/WAVE"},
      {"not WAVE", Patched(MakeWav({}), 8, 'X'), "RIFF/WAVE"},
      {"no data chunk", Truncated(MakeWav({}), 36), "no data"},
      {"samples cut short", Truncated(MakeWav({}), 100), "past the end"},
      {"data before format", MakeWav({.dataBeforeFormat = true}), "before the format"},
      {"no channels", MakeWav({.channels = 0, .blockAlign = 2}), "no channels"},
      {"rate zero", MakeWav({.sampleRate = 0}), "rate"},
      {"odd sample size", MakeWav({.bits = 12, .blockAlign = 2}), "12 bits"},
      {"block size mismatch", MakeWav({.channels = 2, .blockAlign = 2}), "block size"},
      {"compressed", MakeWav({.format = 2}), "format 2"},
      // Sizes that overflow an int, and formats no loader plays.
      {"65535 channels x 65528 bits",
       MakeWav({.channels = 65535, .bits = 65528, .frames = 0, .blockAlign = 65535}),
       "65535 channels refused: a sound has at most 8"},
      {"nine channels", MakeWav({.channels = 9}), "9 channels"},
      {"16-bit floats", MakeWav({.format = 3, .bits = 16}), "16 bits for format 3"},
      {"64-bit integers", MakeWav({.bits = 64}), "64 bits for format 1"},
      {"rate over 384 kHz", MakeWav({.sampleRate = 400000}), "400000 Hz"},
      {"rate 2^31 - 1", MakeWav({.sampleRate = 0x7fffffff, .bits = 8, .frames = 1}), "2147483647 Hz"},
      // The first bytes of a long file whose data chunk is beyond what a sound may hold.
      {"data over 64 MiB", MakeWav({.frames = 0, .declaredDataSize = (64 << 20) + 1}),
       "data chunk of 67108865 bytes (64 MiB) refused", std::uint64_t{1} << 32},
      {"data of 4 GiB", MakeWav({.frames = 0, .declaredDataSize = 0xFFFFFFFF}), "4294967295 bytes",
       std::uint64_t{1} << 33},
  };
  for (const Malformed& c : cases) {
    // A new string for each case, so the reason of an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(WavInfo::Parse(c.bytes, c.fileSize ? c.fileSize : c.bytes.size(), error)) << c.name;
    // Being refused is not enough: a header turned down for some other reason fails here.
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

// The largest sound the caps allow is still read, from the first bytes of its file.
TEST(WavInfo, AcceptsTheLargestSound) {
  std::string error;
  const auto info = WavInfo::Parse(
      MakeWav({.channels = 8, .sampleRate = 384000, .bits = 32, .frames = 0, .declaredDataSize = 64 << 20}),
      44 + (std::uint64_t{64} << 20), error);
  ASSERT_TRUE(info) << error;
  // Eight channels of 32 bits make 32 bytes a frame, so 67108864 bytes hold 2097152 frames.
  EXPECT_EQ(info->frames, (std::uint64_t{64} << 20) / 32);
}

TEST(WavInfo, RefusesHostileFilesBeforeReadingThem) {
  // mkdtemp writes the folder's final name over the X characters, so it needs a string it may
  // change.
  std::string pattern = (std::filesystem::temp_directory_path() / "wav_test_XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  for (const testwav::HostileWav& c : testwav::HostileWavs()) {
    // Each case replaces the file of the one before: opening it for writing empties it, and
    // WriteSparse then sets the new size.
    const auto file = dir / "Bg.wav";
    ASSERT_TRUE(testwav::WriteSparse(file, c.head, c.fileSize)) << c.name;
    std::string error;
    EXPECT_FALSE(WavInfo::ReadFile(file, error)) << c.name;
    // The message must name the file as well as the reason.
    EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(WavInfo, ReadsAFile) {
  std::string pattern = (std::filesystem::temp_directory_path() / "wav_test_XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  const auto bytes = MakeWav({.sampleRate = 16000, .frames = 4000});
  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // ReadFile opens it.
  std::ofstream(dir / "Click.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir / "Bad.wav", std::ios::binary) << "RIFF";

  std::string error;
  const auto info = WavInfo::ReadFile(dir / "Click.wav", error);
  ASSERT_TRUE(info) << error;
  EXPECT_FLOAT_EQ(info->length, 0.25f);
  EXPECT_FALSE(WavInfo::ReadFile(dir / "Bad.wav", error));
  EXPECT_NE(error.find("Bad.wav"), std::string::npos) << error;
  EXPECT_FALSE(WavInfo::ReadFile(dir / "Missing.wav", error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
