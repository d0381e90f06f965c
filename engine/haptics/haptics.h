#pragma once

#include <string_view>

namespace engine {

// The short vibrations the game asks for. Every one is counted, with the last one's name, so
// that the driver and tests see what a phone would have felt; the platform hands in the device
// that really vibrates (the browser's), and without one (the desktop, headless runs) nothing
// moves.
class Haptics {
 public:
  // Vibrates for `milliseconds`; called on the thread that runs the frame.
  using Device = void (*)(int milliseconds);

  // `event` names what the vibration tells ("merge"); it must outlive the scene (a literal).
  void Vibrate(std::string_view event, int milliseconds);
  void SetDevice(Device device) { _device = device; }

  [[nodiscard]] int Count() const { return _count; }
  // Empty before the first vibration.
  [[nodiscard]] std::string_view Last() const { return _last; }
  [[nodiscard]] int LastMilliseconds() const { return _lastMs; }

 private:
  Device _device = nullptr;
  int _count = 0;
  std::string_view _last;
  int _lastMs = 0;
};

}  // namespace engine
