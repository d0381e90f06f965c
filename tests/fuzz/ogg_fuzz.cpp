// The Ogg Vorbis reader on outside bytes, as a sound file: it either refuses the file with a
// reason naming it, or describes a sound within the caps and decodes no more samples than that.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ogg_vorbis_file.h"
#include "engine/audio/wav_info.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Aborts so that the fuzzer records the input as a crash.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "accepted file breaks: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::OggVorbisFile;
  // Built once per process; the process id keeps parallel runs from overwriting each other's file.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ms_ogg_fuzz_" + std::to_string(::getpid()) + ".ogg");
  {
    // The block closes the stream, so all bytes are written before ReadInfo opens the file.
    // Truncating removes the tail of a longer earlier input.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const auto info = OggVorbisFile::ReadInfo(file, error);
  if (!info) {
    Check(error.find(file.string()) == 0, "a refusal that does not name the file");
    CheckMessages({error});
  } else {
    Check(info->channels >= 1 && info->channels <= engine::WavInfo::kMaxChannels, "channels");
    Check(info->sampleRate >= 1 && info->sampleRate <= engine::WavInfo::kMaxSampleRate, "sample rate");
    // Each sample takes 2 bytes: 1000 stereo frames count as 4000.
    Check(info->frames * 2 * static_cast<std::uint64_t>(info->channels) <= engine::WavInfo::kMaxDataBytes,
          "frames cap");
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    std::string why;
    // Decoding may still fail after the header was accepted, but the reason must then name the
    // file too.
    if (OggVorbisFile::Decode(file, samples, channels, rate, why)) {
      Check(channels == 1 || channels == 2, "decoded channels");
      // Fewer samples are fine; 1000 stereo frames allow at most 2000.
      Check(samples.size() <= info->frames * static_cast<std::uint64_t>(channels),
            "samples beyond the frames");
    } else {
      Check(why.find(file.string()) == 0, "a decoding failure that does not name the file");
      CheckMessages({why});
    }
  }
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing.
  std::filesystem::remove(file, ec);
  return 0;
}
