#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/fwd.h"

namespace app {

// The windowed game's sound: every source plays through the device's backend and is also
// recorded by the silent one, so that the driver's `dump` lists the sounds in the window too.
// Both backends are borrowed and must outlive this one.
class WindowedAudioBackend final : public engine::AudioBackend {
 public:
  WindowedAudioBackend(engine::AudioBackend& device, engine::SilentAudioBackend& recorder);

  const engine::AudioClip* LoadClip(std::string_view name) override;
  void Play(engine::AudioSource& source) override;
  void Stop(engine::AudioSource& source) override;
  void Forget(engine::AudioSource& source) override;
  void Update(float realDelta) override;
  void SetSuspended(bool suspended) override;
  void SetDecodeDeferred(bool deferred) override;

 private:
  engine::AudioBackend& _device;
  engine::SilentAudioBackend& _recorder;
};

}  // namespace app
