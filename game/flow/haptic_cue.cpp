#include "game/flow/haptic_cue.h"

#include "engine/scene/scene.h"
#include "game/flow/settings_manager.h"

namespace game {

void PlayHaptic(engine::Scene& scene, HapticCue cue) {
  if (!SettingsManager::HapticsOn()) return;
  // Short enough not to blur into the next event; a lost life is felt the longest.
  switch (cue) {
    case HapticCue::Merge:
      scene.GetHaptics().Vibrate("merge", 40);
      break;
    case HapticCue::LifeLost:
      scene.GetHaptics().Vibrate("life", 90);
      break;
    case HapticCue::Refused:
      scene.GetHaptics().Vibrate("refused", 25);
      break;
  }
}

}  // namespace game
