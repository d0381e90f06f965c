/*
 * Turns SDL's event queue into PlatformEvents and hands the pointer ones to Input. One call to
 * Next may throw away several SDL events before it finds one to report, so a caller repeats it
 * until it returns false. Positions pass through the Letterbox on the way out. The finger table is
 * the state kept between calls: a touch going down claims a slot, its moves look the slot up, and
 * its lift frees it.
 */
#include "engine/sdl/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace engine {

namespace {

// SDL numbers the middle button 2 and the right one 3, so the values are mapped by name. Any other
// button gives -1, which Next drops.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// The lookup comes first, so a finger already down keeps its slot even if it is reported down
// again. A new finger takes the lowest free slot: with two fingers in 0 and 1, lifting the first
// and landing a third gives the third 0, while the second stays 1.
int SdlEventPump::FingerSlot(std::int64_t sdlFinger, bool begin) {
  for (int i = 0; i < kFingers; ++i)
    if (_fingerDown[i] && _fingers[i] == sdlFinger) return i;
  // A move or lift never claims a slot, so a finger that found all ten taken stays ignored until
  // it lands again.
  if (!begin) return -1;
  for (int i = 0; i < kFingers; ++i) {
    if (_fingerDown[i]) continue;
    _fingerDown[i] = true;
    _fingers[i] = sdlFinger;
    return i;
  }
  return -1;
}

bool SdlEventPump::Next(const Letterbox& box, PlatformEvent& out) {
  SDL_Event e;
  // A break below leaves only the switch, so an event of no interest leads to the next poll, not
  // to a return.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
#ifndef __EMSCRIPTEN__
      // A page is never quit from inside: the player closes its tab.
      case SDL_QUIT:
        out = {PlatformEvent::Kind::Quit, false, 0, {}};
        return true;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym != SDLK_ESCAPE) break;
        out = {PlatformEvent::Kind::Quit, false, 0, {}};
        return true;
#endif
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            out = {PlatformEvent::Kind::FocusLost, false, 0, {}};
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            out = {PlatformEvent::Kind::FocusGained, false, 0, {}};
            return true;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out = {PlatformEvent::Kind::PointerMove, false, 0,
               box.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))};
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = ButtonIndex(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
        out = {
            e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown : PlatformEvent::Kind::PointerUp,
            false, button,
            box.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
        return true;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // Finger positions are fractions of the window.
        const Vec3 at = box.WindowToScreen(e.tfinger.x * box.WindowWidth(), e.tfinger.y * box.WindowHeight());
        PlatformEvent::Kind kind = PlatformEvent::Kind::PointerMove;
        if (e.type == SDL_FINGERDOWN) kind = PlatformEvent::Kind::PointerDown;
        if (e.type == SDL_FINGERUP) {
          kind = PlatformEvent::Kind::PointerUp;
          // The slot is freed here but still reported in this event, so a PointerUp carries the
          // same id as its PointerDown.
          _fingerDown[slot] = false;
        }
        out = {kind, true, slot, at};
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

void SdlEventPump::Inject(Input& input, const PlatformEvent& e) {
  if (e.kind == PlatformEvent::Kind::Quit) return;
  // Touches return before the mouse calls, so a finger never moves the mouse position.
  if (e.touch) {
    TouchPhase phase = TouchPhase::Moved;
    if (e.kind == PlatformEvent::Kind::PointerDown) phase = TouchPhase::Began;
    if (e.kind == PlatformEvent::Kind::PointerUp) phase = TouchPhase::Ended;
    input.InjectTouch(e.id, phase, e.screen);
    return;
  }
  // The position goes in before the button, so a press or release happens where the event was, not
  // where the mouse last moved.
  input.InjectMousePosition(e.screen);
  if (e.kind == PlatformEvent::Kind::PointerDown) input.InjectMouseButton(e.id, true);
  if (e.kind == PlatformEvent::Kind::PointerUp) input.InjectMouseButton(e.id, false);
}

}  // namespace engine
