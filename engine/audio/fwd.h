/*
 * Forward declarations that let headers name the audio types without their definitions.
 */
#pragma once

namespace engine {

struct AudioClip;
class AudioBackend;
class AudioSource;
class OpenAlAudioBackend;
class SilentAudioBackend;
struct WavInfo;

}  // namespace engine
