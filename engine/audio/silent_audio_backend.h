#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing and remembers what was played and stopped, by the sources' labels, for tests
// and the headless driver. What nobody takes is dropped beyond kMaxRecorded entries.
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t kMaxRecorded = 4096;

  explicit SilentAudioBackend(const Resources* resources = nullptr);

  // A clip of this length without a file (tests, scenes without sound files).
  const AudioClip* DefineClip(std::string_view name, float length) { return AddClip(name, length); }

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;

  // Labels of the sources played (stopped) since the last call, in order; calling it clears them.
  std::vector<std::string> TakePlayed();
  std::vector<std::string> TakeStopped();

 private:
  static void Record(std::vector<std::string>& list, const std::string& label);
  static std::vector<std::string> Take(std::vector<std::string>& list);

  std::vector<std::string> _played;
  std::vector<std::string> _stopped;
};

}  // namespace engine
