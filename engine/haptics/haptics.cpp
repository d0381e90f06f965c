/*
 * Records each vibration request, then passes its duration to the device if one is set.
 */
#include "engine/haptics/haptics.h"

namespace engine {

void Haptics::Vibrate(std::string_view event, int milliseconds) {
  ++_count;
  _last = event;
  _lastMs = milliseconds;
  if (_device) _device(milliseconds);
}

}  // namespace engine
