#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_source.h"

namespace engine {

namespace {
// All of it up front, so that recording never allocates while playing (a full stage of attack
// sounds between two dumps reaches the cap).
constexpr std::size_t kReserved = SilentAudioBackend::kMaxRecorded;
}  // namespace

SilentAudioBackend::SilentAudioBackend(const Resources* resources) : AudioBackend(resources) {
  _played.reserve(kReserved);
  _stopped.reserve(kReserved);
}

void SilentAudioBackend::Play(AudioSource& source) {
  Record(_played, source.Label());
}

void SilentAudioBackend::Stop(AudioSource& source) {
  Record(_stopped, source.Label());
}

std::vector<std::string> SilentAudioBackend::TakePlayed() {
  return Take(_played);
}

std::vector<std::string> SilentAudioBackend::TakeStopped() {
  return Take(_stopped);
}

void SilentAudioBackend::Record(std::vector<std::string>& list, const std::string& label) {
  if (list.size() < kMaxRecorded) list.push_back(label);
}

std::vector<std::string> SilentAudioBackend::Take(std::vector<std::string>& list) {
  // The copy goes to the caller; the list keeps its capacity for the next frames.
  std::vector<std::string> out(list.begin(), list.end());
  list.clear();
  return out;
}

}  // namespace engine
