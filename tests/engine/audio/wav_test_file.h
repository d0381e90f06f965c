#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::testwav {

// Builds a WAV file in memory: a "fmt " chunk (and optional chunks before it and before the
// data) and `frames` frames of silence.
struct WavSpec {
  int format = 1;
  int channels = 1;
  int sampleRate = 8000;
  int bits = 16;
  std::uint32_t frames = 4000;
  int blockAlign = -1;  // -1: channels * bits / 8
  bool dataBeforeFormat = false;
  std::uint32_t listChunkSize = 0;  // a "LIST" chunk of this size before the data; 0 for none
};

inline void Put32(std::vector<std::byte>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xffu));
}
inline void Put16(std::vector<std::byte>& out, int v) {
  out.push_back(static_cast<std::byte>(v & 0xff));
  out.push_back(static_cast<std::byte>((v >> 8) & 0xff));
}
inline void PutTag(std::vector<std::byte>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::byte>(c));
}

inline std::vector<std::byte> MakeWav(const WavSpec& s) {
  const int block = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
  std::vector<std::byte> fmt;
  PutTag(fmt, "fmt ");
  Put32(fmt, 16);
  Put16(fmt, s.format);
  Put16(fmt, s.channels);
  Put32(fmt, static_cast<std::uint32_t>(s.sampleRate));
  Put32(fmt, static_cast<std::uint32_t>(s.sampleRate * block));
  Put16(fmt, block);
  Put16(fmt, s.bits);

  std::vector<std::byte> data;
  PutTag(data, "data");
  const std::uint32_t dataSize = s.frames * static_cast<std::uint32_t>(block);
  Put32(data, dataSize);
  data.resize(data.size() + dataSize);

  std::vector<std::byte> body;
  PutTag(body, "WAVE");
  const auto append = [&body](const std::vector<std::byte>& chunk) {
    body.insert(body.end(), chunk.begin(), chunk.end());
  };
  if (s.dataBeforeFormat) {
    append(data);
    append(fmt);
  } else {
    append(fmt);
    if (s.listChunkSize > 0) {
      std::vector<std::byte> list;
      PutTag(list, "LIST");
      Put32(list, s.listChunkSize);
      // Odd-sized chunks carry one byte of padding.
      list.resize(list.size() + s.listChunkSize + (s.listChunkSize & 1u));
      append(list);
    }
    append(data);
  }

  std::vector<std::byte> out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace engine::testwav
