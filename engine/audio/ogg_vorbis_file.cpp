/*
 * Reads Ogg Vorbis files through libvorbisfile, either for their description alone or as 16-bit
 * samples. ReadInfo and Decode both go through Open, which turns away files beyond the WavInfo
 * limits before sample memory is reserved. Decode then pulls blocks from the library and appends
 * them as mono or interleaved stereo. A failure gives an empty result or false, with a message
 * that starts with the file's path.
 */
#include "engine/audio/ogg_vorbis_file.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/audio/wav_info.h"

namespace engine {

namespace {

// Gives the end of a sentence for a vorbisfile error code; callers put the path and a colon in
// front of it.
std::string Reason(int code) {
  switch (code) {
    case OV_EREAD:
      return "cannot be read";
    case OV_ENOTVORBIS:
      return "is not an Ogg Vorbis file";
    case OV_EVERSION:
      return "has a Vorbis version the game cannot play";
    case OV_EBADHEADER:
      return "has a broken Vorbis header";
    case OV_EBADLINK:
      return "has a broken Ogg page";
    default:
      return "is a broken Ogg Vorbis file (" + std::to_string(code) + ")";
  }
}

// Closing takes both steps: ov_clear releases the decoder's state and the FILE, but not the
// OggVorbis_File itself, which came from new.
struct Closer {
  void operator()(OggVorbis_File* f) const {
    ov_clear(f);
    delete f;
  }
};
using Handle = std::unique_ptr<OggVorbis_File, Closer>;

// The open file and its description, checked against the limits.
Handle Open(const std::filesystem::path& file, OggVorbisFile& out, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": cannot be read (" + ec.message() + ")";
    return nullptr;
  }
  if (size > WavInfo::kMaxFileBytes) {
    error = file.string() + ": " + std::to_string(size) + " bytes, more than a sound file may hold";
    return nullptr;
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    error = file.string() + ": cannot be opened";
    return nullptr;
  }
  // Held without Closer until opening succeeds, so a failed open frees the memory but does not
  // call ov_clear.
  auto vf = std::make_unique<OggVorbis_File>();
  // On success the library owns the FILE and closes it in ov_clear.
  if (const int code = ov_open_callbacks(f, vf.get(), nullptr, 0, OV_CALLBACKS_DEFAULT); code != 0) {
    // After a failed open the FILE still belongs to this function.
    std::fclose(f);
    error = file.string() + ": " + Reason(code);
    return nullptr;
  }
  Handle handle(vf.release());
  const vorbis_info* info = ov_info(handle.get(), -1);
  // With -1 the total covers all chained streams. A negative total is itself an error code, which
  // Reason can put into words.
  const ogg_int64_t frames = ov_pcm_total(handle.get(), -1);
  if (!info || frames < 0) {
    error = file.string() + ": " + Reason(frames < 0 ? static_cast<int>(frames) : OV_EBADHEADER);
    return nullptr;
  }
  if (info->channels < 1 || info->channels > WavInfo::kMaxChannels) {
    error = file.string() + ": " + std::to_string(info->channels) + " channels; the game plays 1 to " +
            std::to_string(WavInfo::kMaxChannels);
    return nullptr;
  }
  if (info->rate < 1 || info->rate > WavInfo::kMaxSampleRate) {
    error = file.string() + ": a sample rate of " + std::to_string(info->rate) +
            " Hz; the game plays up to " + std::to_string(WavInfo::kMaxSampleRate);
    return nullptr;
  }
  const auto count = static_cast<std::uint64_t>(frames);
  // Counts two bytes for each channel's sample: 1,000 stereo frames make 4,000 bytes.
  if (count * static_cast<std::uint64_t>(info->channels) * 2 > WavInfo::kMaxDataBytes) {
    error = file.string() + ": " + std::to_string(count) + " frames, more than a sound may hold";
    return nullptr;
  }
  out.channels = info->channels;
  out.sampleRate = static_cast<int>(info->rate);
  out.frames = count;
  out.length = static_cast<float>(static_cast<double>(count) / out.sampleRate);
  return handle;
}

}  // namespace

std::optional<OggVorbisFile> OggVorbisFile::ReadInfo(const std::filesystem::path& file, std::string& error) {
  OggVorbisFile info;
  // The returned handle is a temporary, so the file is closed again before the description is
  // returned.
  if (!Open(file, info, error)) return std::nullopt;
  return info;
}

bool OggVorbisFile::Decode(const std::filesystem::path& file, std::vector<std::int16_t>& samples,
                           int& channels, int& sampleRate, std::string& error) {
  OggVorbisFile info;
  const Handle vf = Open(file, info, error);
  if (!vf) return false;
  const auto inChannels = static_cast<std::size_t>(info.channels);
  // Stereo stays stereo and any other layout becomes mono, so a file with 6 channels gives one
  // sample per frame.
  channels = inChannels == 2 ? 2 : 1;
  sampleRate = info.sampleRate;
  samples.clear();
  samples.reserve(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(channels));
  std::array<std::int16_t, 4096> buffer{};
  std::uint64_t decoded = 0;
  while (decoded < info.frames) {
    int section = 0;
    // The request is cut to whole frames: with 6 channels a frame is 12 bytes, so 8,192 bytes
    // become 8,184, or 682 frames. The arguments 0, 2, 1 ask for little-endian, 16-bit, signed
    // samples.
    const long got =
        ov_read(vf.get(), reinterpret_cast<char*>(buffer.data()),
                static_cast<int>(sizeof(buffer) - sizeof(buffer) % (2 * inChannels)), 0, 2, 1, &section);
    if (got == 0) break;           // the file ends before its headers said: what there is plays
    if (got == OV_HOLE) continue;  // a gap in the pages; decoding goes on after it
    // Samples decoded before the error stay in the vector, so the return value decides whether
    // they count.
    if (got < 0) {
      error = file.string() + ": " + Reason(static_cast<int>(got)) + " after " + std::to_string(decoded) +
              " frames";
      return false;
    }
    // A chained stream of another layout is more than the game plays.
    const vorbis_info* now = ov_info(vf.get(), section);
    if (!now || static_cast<std::size_t>(now->channels) != inChannels || now->rate != info.sampleRate) {
      error = file.string() + ": its channels or rate change part-way";
      return false;
    }
    const std::size_t frames = static_cast<std::size_t>(got) / (2 * inChannels);
    // The second condition stops at the announced frame count, even in the middle of a block.
    for (std::size_t f = 0; f < frames && decoded < info.frames; ++f, ++decoded) {
      const std::int16_t* frame = buffer.data() + f * inChannels;
      if (channels == 2) {
        samples.push_back(frame[0]);
        samples.push_back(frame[1]);
      } else {
        // Summed as int because three channels at 30,000 make 90,000, beyond 16 bits; their mean,
        // 30,000, fits again.
        int sum = 0;
        for (std::size_t c = 0; c < inChannels; ++c) sum += frame[c];
        samples.push_back(static_cast<std::int16_t>(sum / static_cast<int>(inChannels)));
      }
    }
  }
  return true;
}

}  // namespace engine
