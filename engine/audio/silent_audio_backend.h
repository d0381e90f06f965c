#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

// Placeholder: the audio module fills this in.
class SilentAudioBackend : public AudioBackend {};

}  // namespace engine
