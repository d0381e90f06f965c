#include "game/sound/register_sound_types.h"

#include "engine/scene/type_registry.h"
#include "game/sound/sound.h"
#include "game/sound/sound_manager.h"

namespace game {

// The catalogue and the busy mark are built at run time, so they are no scene fields.
void RegisterSoundTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Add<Sound>("Sound")
      .Field("_name", &Sound::_name)
      .Field("clip", &Sound::clip)
      .Field("_isLoop", &Sound::_isLoop)
      .Field("_playOnAwake", &Sound::_playOnAwake)
      .Field("_makeSure", &Sound::_makeSure)
      .Field("volume", &Sound::volume)
      .Field("pitch", &Sound::pitch)
      .Method("Play", &Sound::Play)
      .Method("Stop", &Sound::Stop);
  r.Add<SoundManager>("SoundManager");
}

}  // namespace game
