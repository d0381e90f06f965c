/*
 * Adds AudioSource to the global type registry and binds text field names to its members; the
 * names are separate strings, so renaming a member leaves them as they are.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterAudioTypes() {
  TypeRegistry::Global()
      .Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("clipLength", &AudioSource::clipLength)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("label", &AudioSource::label);
}

}  // namespace engine
