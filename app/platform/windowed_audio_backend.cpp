#include "app/platform/windowed_audio_backend.h"

#include "engine/audio/silent_audio_backend.h"

namespace app {

WindowedAudioBackend::WindowedAudioBackend(engine::AudioBackend& device, engine::SilentAudioBackend& recorder)
    : _device(device), _recorder(recorder) {
}

// The device's clips, so that the length a source reports is the one it is played with, and the
// device's reason when a file is refused, so that the source logs it.
const engine::AudioClip* WindowedAudioBackend::LoadClip(std::string_view name) {
  const engine::AudioClip* clip = _device.LoadClip(name);
  SetLastError(_device.LastError());
  return clip;
}

void WindowedAudioBackend::Play(engine::AudioSource& source) {
  _device.Play(source);
  _recorder.Play(source);
}

void WindowedAudioBackend::Stop(engine::AudioSource& source) {
  _device.Stop(source);
  _recorder.Stop(source);
}

void WindowedAudioBackend::Forget(engine::AudioSource& source) {
  _device.Forget(source);
  _recorder.Forget(source);
}

void WindowedAudioBackend::Update(float realDelta) {
  _device.Update(realDelta);
  _recorder.Update(realDelta);
}

void WindowedAudioBackend::SetSuspended(bool suspended) {
  AudioBackend::SetSuspended(suspended);
  _device.SetSuspended(suspended);
  _recorder.SetSuspended(suspended);
}

void WindowedAudioBackend::SetDecodeDeferred(bool deferred) {
  _device.SetDecodeDeferred(deferred);
}

}  // namespace app
