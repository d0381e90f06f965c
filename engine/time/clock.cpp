/*
 * Advances scaled and real time from one delta; at time scale 0 only real time and the frame count
 * move.
 */
#include "engine/time/clock.h"

namespace engine {

void Clock::Advance(float realDelta) {
  _unscaledDelta = realDelta;
  _deltaTime = realDelta * _timeScale;
  _time += static_cast<double>(_deltaTime);
  _realTime += static_cast<double>(realDelta);
  ++_frameCount;
}

}  // namespace engine
