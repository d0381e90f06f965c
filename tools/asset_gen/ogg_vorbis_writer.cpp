/*
 * Turns mono 16-bit samples into a complete Ogg Vorbis stream in memory, and can put that stream
 * in a file. Samples enter libvorbis as floats and come back as blocks; the blocks become packets,
 * and the Ogg stream gathers packets into pages whose bytes are appended to the result. The order
 * is fixed: set up the encoder, emit the headers, then feed and drain in turn until the end is
 * marked.
 */
#include "tools/asset_gen/ogg_vorbis_writer.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace assetgen {

namespace {

// libvorbis's state, released in the order the library asks.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once dsp, block and stream are initialised. When the encoder refuses the rate they never
  // are, and the destructor must clear only comment and info.
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // The block points at dsp and dsp at info, so a copy would refer to the original's members and
  // free the same memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  ~Encoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// The page only points into the stream's own buffers, which later calls reuse, so its bytes are
// copied out at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> OggVorbisWriter::Encode(const std::vector<std::int16_t>& samples, int sampleRate,
                                                  std::string& error) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, kQuality) != 0) {
    error = "the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz";
    return {};
  }
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, kSerial);
  e.analysing = true;

  std::vector<std::uint8_t> out;
  ogg_packet id;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The headers on pages of their own, as players expect.
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

  constexpr std::size_t kChunk = 1024;
  std::size_t at = 0;
  // The end takes a pass of its own with n at 0: 2500 samples go in as 1024, 1024, 452 and then 0.
  // Empty input goes straight to the end mark.
  for (bool last = false; !last;) {
    const std::size_t n = std::min(kChunk, samples.size() - at);
    last = n == 0;
    if (last) {
      vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream: the rest comes out below
    } else {
      float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
      // Scales to the range libvorbis expects: -32768 becomes -1.0 and 32767 just under 1.0.
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[at + i]) / 32768.0f;
      vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
      at += n;
    }
    // One write may complete no block or several, as the encoder holds samples back until a block
    // is full.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
      }
    }
  }
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
  return out;
}

bool OggVorbisWriter::WriteFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                                int sampleRate, std::string& error) {
  const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate, error);
  // Even without samples the headers give some bytes, so an empty result can only mean that Encode
  // refused and set the error.
  if (bytes.empty()) {
    error = file.string() + ": " + error;
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace assetgen
