/*
 * Finds clips by name and remembers the outcome, misses included. LoadClip answers from the map or
 * reads a file's description, while AddClip defines a clip without a file. Clips that exist are
 * never replaced or erased here, because sources keep pointers to them.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/ogg_vorbis_file.h"
#include "engine/audio/wav_info.h"
#include "engine/resources/resources.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

void AudioBackend::SetResources(const Resources* resources) {
  _resources = resources;
  // Names missed without resources may now have files.
  for (auto it = _clips.begin(); it != _clips.end();) it = it->second ? std::next(it) : _clips.erase(it);
}

const AudioClip* AudioBackend::LoadClip(std::string_view name) {
  _lastError.clear();
  // The error was just cleared, so a remembered miss returns null without a reason; only the first
  // lookup gives one.
  if (const auto it = _clips.find(name); it != _clips.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (_resources) {
    if (const auto file = _resources->Find(name, "wav")) {
      // A malformed wav leaves the clip null: the ogg is tried only when no wav exists.
      if (const auto info = WavInfo::ReadFile(*file, _lastError)) {
        clip = std::make_unique<AudioClip>(AudioClip{std::string(name), info->length});
      }
    } else if (const auto ogg = _resources->Find(name, "ogg")) {
      if (const auto info = OggVorbisFile::ReadInfo(*ogg, _lastError)) {
        clip = std::make_unique<AudioClip>(AudioClip{std::string(name), info->length});
      }
    }
  }
  const AudioClip* result = clip.get();
  _clips.emplace(std::string(name), std::move(clip));
  return result;
}

const AudioClip* AudioBackend::AddClip(std::string_view name, float length) {
  auto it = _clips.find(name);
  if (it == _clips.end()) it = _clips.emplace(std::string(name), nullptr).first;
  // Sources may hold the clip already: change it in place.
  if (!it->second) it->second = std::make_unique<AudioClip>(AudioClip{std::string(name), 0.0f});
  it->second->length = length;
  return it->second.get();
}

}  // namespace engine
