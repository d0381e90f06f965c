#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;
class Resources;

// What plays the sound of audio sources. A backend keeps its own state per source; the
// sources keep the playing state the game sees. A backend must outlive the scenes that use it.
class AudioBackend {
 public:
  // The resources are borrowed and must outlive the backend; without them only defined clips exist.
  explicit AudioBackend(const Resources* resources = nullptr) : _resources(resources) {}
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend();

  void SetResources(const Resources* resources);

  // The clip called `name`: the file name.wav below the resource roots (a sound put in front of
  // the shipped ones), else name.ogg (Ogg Vorbis, as the game ships them), with its length from
  // the file's header. nullptr when there is no such file or its header is malformed (LastError
  // says why). Clips live as long as the backend; each name is looked up once.
  virtual const AudioClip* LoadClip(std::string_view name);
  // Starts the source's clip from the beginning, also when it is playing already.
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  // The source is being destroyed; drop whatever is kept for it.
  virtual void Forget(AudioSource& /*source*/) {}
  // Called at the end of every frame with the frame's real time.
  virtual void Update(float /*realDelta*/) {}
  // Holds every sound while the game is away (the app in the background) and lets it go on after.
  virtual void SetSuspended(bool suspended) { _suspended = suspended; }
  // While deferred, a backend that decodes its clips' samples may leave that for the first Update
  // after deferring ends, the sounds asked for meanwhile starting then: a slow phone's page draws
  // its first frame without first decoding the background music.
  virtual void SetDecodeDeferred(bool /*deferred*/) {}
  [[nodiscard]] bool Suspended() const { return _suspended; }

  // Why the last clip that has a file could not be read, or was read without its samples (it
  // then plays silent); empty when it could.
  [[nodiscard]] const std::string& LastError() const { return _lastError; }

 protected:
  // Makes a clip known without a file; a later definition of the name changes its length.
  const AudioClip* AddClip(std::string_view name, float length);
  [[nodiscard]] const Resources* GetResources() const { return _resources; }
  // For backends that read more of a file than its header, after LoadClip.
  void SetLastError(std::string error) { _lastError = std::move(error); }
  bool _suspended = false;

 private:
  const Resources* _resources;
  // A null entry remembers a name without a readable file.
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
  std::string _lastError;
};

}  // namespace engine
