#pragma once

namespace game {

// Makes Sound and SoundManager known to the scene file. Calling it again does nothing.
void RegisterSoundTypes();

}  // namespace game
