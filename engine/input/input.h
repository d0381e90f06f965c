#pragma once

#include <array>
#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/vec3.h"

namespace engine {

// This frame's touches and mouse, read by the game and the UI. The platform (or the headless
// driver) injects raw changes at any time; BeginFrame turns them into the frame's state.
// Positions are screen pixels of the camera's screen, origin bottom-left.
//
// Changes are queued so that none is lost: each frame takes queued changes in order until one
// would be a second edge in the same frame (a button going down and up, a touch beginning and
// moving or ending), and leaves the rest for the next frames. Positions that come before an edge
// share its frame, so the last of them wins and the edge is seen where it happened.
class Input {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr int kMaxTouches = 10;

  Input();

  void BeginFrame();

  [[nodiscard]] int TouchCount() const { return _touchCount; }
  // Touches in the order in which they began; `i` must be below TouchCount().
  [[nodiscard]] Touch GetTouch(int i) const;

  [[nodiscard]] Vec3 MousePosition() const { return _mousePosition; }
  // Button 0 is the primary one. Down and up are true only in the frame of the change; held is
  // true from the down frame up to the frame before the up frame.
  [[nodiscard]] bool GetMouseButtonDown(int button) const;
  [[nodiscard]] bool GetMouseButton(int button) const;
  [[nodiscard]] bool GetMouseButtonUp(int button) const;

  void InjectMousePosition(Vec3 screen);
  void InjectMouseButton(int button, bool down);
  // Began starts (or restarts) a finger; Moved, Stationary, Ended and Canceled of a finger that
  // is not down are ignored.
  void InjectTouch(int fingerId, TouchPhase phase, Vec3 screen);

 private:
  enum class Kind { MousePosition, MouseButton, Touch };
  struct Event {
    Kind kind;
    int id;  // button or finger
    bool down;
    TouchPhase phase;
    Vec3 position;
  };

  // Applies `e` unless it must wait for the next frame; answers whether it was applied.
  bool Apply(const Event& e);
  bool ApplyTouch(const Event& e);
  int FindTouch(int fingerId) const;
  [[nodiscard]] static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

  std::vector<Event> _queue;

  Vec3 _mousePosition;
  std::array<bool, kMouseButtons> _held{};
  std::array<bool, kMouseButtons> _down{};
  std::array<bool, kMouseButtons> _up{};
  bool _mouseEdgeThisFrame = false;

  std::array<Touch, kMaxTouches> _touches{};
  // Per touch slot: an edge (Began, Ended, Canceled) or a motion was taken this frame.
  std::array<bool, kMaxTouches> _touchEdge{};
  std::array<bool, kMaxTouches> _touchMoved{};
  int _touchCount = 0;
};

}  // namespace engine
