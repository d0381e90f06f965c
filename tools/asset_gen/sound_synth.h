#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

// Synthesises the game's sounds. Known names ("Bg", "Click", ...) get their own sound and
// length; any other name a short tone of its own pitch and the given length.
class SoundSynth {
 public:
  // Seconds of the sound called `name` (the last part of a clip name, "Sounds/Bg" -> "Bg").
  [[nodiscard]] static float Length(std::string_view name, float otherwise);
  // The names with a sound of their own, generated whether the scene names them or not.
  [[nodiscard]] static std::vector<std::string_view> KnownNames();
  // Samples a second of the sound called `name`: as few as keep all that it has to be heard.
  [[nodiscard]] static int SampleRate(std::string_view name);
  // Mono 16-bit samples, Length(name) * SampleRate(name) of them. "Bg" loops without a seam.
  [[nodiscard]] static std::vector<std::int16_t> Make(std::string_view name, float otherwise);
};

}  // namespace assetgen
