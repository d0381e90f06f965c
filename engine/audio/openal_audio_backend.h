#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays audio sources through OpenAL Soft. The OpenAL sources are a fixed pool made when the
// backend opens, so Play never allocates; a Play that finds every pooled source busy is dropped.
// Clips are read from 16-bit (also 8, 24, 32-bit and float) PCM WAV files, mono or stereo, within
// WavInfo's limits (only the data chunk is read), and kept as OpenAL buffers for the life of the
// backend. Sounds are not placed in space.
class OpenAlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kSourcePoolSize = 32;

  // The default output device; nullptr when there is none (`why`, when given, says why).
  [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> Open(std::string* why,
                                                                const Resources* resources = nullptr);
  // A device that mixes into memory instead of a sound card (OpenAL Soft's loopback device):
  // 16-bit stereo at `sampleRate`, rendered on demand by Render. nullptr when the library
  // lacks the loopback extension or refuses the format.
  [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string* why,
                                                                        const Resources* resources = nullptr);
  ~OpenAlAudioBackend() override;

  const AudioClip* LoadClip(std::string_view name) override;
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Forget(AudioSource& source) override;
  // Frees the pooled sources whose clip has ended and follows volume, pitch and loop changes.
  void Update(float realDelta) override;
  // Pauses the device where OpenAL Soft can (ALC_SOFT_pause_device), else mutes the listener.
  void SetSuspended(bool suspended) override;
  void SetDecodeDeferred(bool deferred) override;

  // Loopback devices only: mixes the next out.size() / 2 frames of interleaved stereo into `out`.
  void Render(std::span<std::int16_t> out);
  [[nodiscard]] bool IsLoopback() const;
  [[nodiscard]] int SampleRate() const;
  // Pooled sources that belong to an audio source now.
  [[nodiscard]] int SourcesInUse() const;
  // The device's name as OpenAL reports it.
  [[nodiscard]] std::string DeviceName() const;

 private:
  struct Impl;
  explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl, const Resources* resources);
  static std::unique_ptr<OpenAlAudioBackend> Finish(std::unique_ptr<Impl> impl, const Resources* resources,
                                                    std::string* why);

  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
