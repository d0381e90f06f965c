#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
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
  // The data chunk's size field, when not that of the frames written (the samples are then left
  // out: a file of such a header is made to size with ftruncate, see WriteSparse).
  std::int64_t declaredDataSize = -1;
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
  if (s.declaredDataSize >= 0) {
    Put32(data, static_cast<std::uint32_t>(s.declaredDataSize));
  } else {
    Put32(data, dataSize);
    data.resize(data.size() + dataSize);
  }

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

// Writes `head` to `file` and extends the file to `size` bytes without writing them (a sparse
// file: a huge one costs no disk). False when the file system refuses.
inline bool WriteSparse(const std::filesystem::path& file, const std::vector<std::byte>& head,
                        std::uint64_t size) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  return ::truncate(file.c_str(), static_cast<off_t>(size)) == 0;
}

// Hostile sound files: each is refused by the header check, before its samples are read, and
// `why` is part of the reason given.
struct HostileWav {
  const char* name;
  std::vector<std::byte> head;
  std::uint64_t fileSize;
  const char* why;
};

inline std::vector<HostileWav> HostileWavs() {
  constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
  constexpr std::uint32_t kOverCap = (64u << 20) + 2;
  const auto whole = [](const char* name, std::vector<std::byte> bytes, const char* why) {
    const std::uint64_t size = bytes.size();
    return HostileWav{name, std::move(bytes), size, why};
  };
  std::vector<std::byte> cut = MakeWav({});
  cut.resize(30);
  return {
      // The file's size alone refuses it: nothing of it is read.
      {"sparse 40 GiB file", MakeWav({.frames = 0, .declaredDataSize = 0xFFFFFFF0}), 40 * kGiB,
       "file of 42949672960 bytes (40960 MiB) refused"},
      {"data chunk over 64 MiB", MakeWav({.frames = 0, .declaredDataSize = kOverCap}), 44 + kOverCap,
       "data chunk of 67108866 bytes (64 MiB) refused"},
      whole("65535 channels x 65528 bits",
            MakeWav({.channels = 65535, .bits = 65528, .frames = 0, .blockAlign = 65535}),
            "65535 channels refused"),
      whole("zero channels", MakeWav({.channels = 0, .blockAlign = 2}), "no channels"),
      whole("header cut inside the format chunk", std::move(cut), "format chunk too short"),
      whole("40-bit samples", MakeWav({.bits = 40, .blockAlign = 5}), "sample size of 40 bits"),
  };
}

}  // namespace engine::testwav
