#pragma once

namespace engine {

// Makes AudioSource known to the scene file. Calling it again does nothing.
void RegisterAudioTypes();

}  // namespace engine
