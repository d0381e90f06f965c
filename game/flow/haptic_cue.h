#pragma once

#include "engine/scene/fwd.h"

namespace game {

// What a short vibration tells the player.
enum class HapticCue {
  Merge,     // three pieces became one
  LifeLost,  // an enemy reached the end of the road
  Refused,   // a shop ticket pressed without the gold or the room
};

// Vibrates for `cue` unless the player turned haptics off (on with no settings in the scene).
void PlayHaptic(engine::Scene& scene, HapticCue cue);

}  // namespace game
