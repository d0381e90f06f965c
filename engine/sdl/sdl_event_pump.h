#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/vec3.h"
#include "engine/sdl/letterbox.h"

namespace engine {

class Input;

// What the game hears from the window: the player quitting, and pointers (the mouse's buttons,
// fingers) in reference screen pixels through the letterbox.
struct PlatformEvent {
  // Focus: the window (the page) went to the background or came back.
  enum class Kind : std::uint8_t { Quit, PointerDown, PointerMove, PointerUp, FocusLost, FocusGained };
  Kind kind = Kind::Quit;
  bool touch = false;
  int id = 0;  // mouse button (0 primary, 1 secondary, 2 middle) or finger
  Vec3 screen;
};

// Reads SDL's event queue. Touches keep their own finger numbers, 0 for the first finger down;
// the mouse events SDL makes up from touches are dropped so that one finger is not two pointers.
class SdlEventPump {
 public:
  // The next event the game cares about; false when the queue is empty. Escape and the window's
  // close button are Quit.
  bool Next(const Letterbox& box, PlatformEvent& out);

  // Hands a pointer event to the input model.
  static void Inject(Input& input, const PlatformEvent& e);

 private:
  static constexpr int kFingers = 10;
  // The finger number of an SDL finger; -1 when all numbers are taken.
  int FingerSlot(std::int64_t sdlFinger, bool begin);

  std::array<std::int64_t, kFingers> _fingers{};
  std::array<bool, kFingers> _fingerDown{};
};

}  // namespace engine
