#include "engine/input/input.h"

#include <cassert>

namespace engine {

namespace {
bool IsEdge(TouchPhase p) {
  return p == TouchPhase::Began || p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
}  // namespace

// Injection happens between frames; the reserve keeps ordinary bursts of events from allocating.
Input::Input() {
  _queue.reserve(256);
}

Touch Input::GetTouch(int i) const {
  assert(i >= 0 && i < _touchCount);
  if (i < 0 || i >= _touchCount) return Touch{-1, _mousePosition, TouchPhase::Canceled};
  return _touches[i];
}

bool Input::GetMouseButtonDown(int button) const {
  return ValidButton(button) && _down[button];
}
bool Input::GetMouseButton(int button) const {
  return ValidButton(button) && _held[button];
}
bool Input::GetMouseButtonUp(int button) const {
  return ValidButton(button) && _up[button];
}

void Input::InjectMousePosition(Vec3 screen) {
  _queue.push_back({Kind::MousePosition, 0, false, TouchPhase::Moved, screen});
}

void Input::InjectMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  _queue.push_back({Kind::MouseButton, button, down, TouchPhase::Moved, {}});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec3 screen) {
  _queue.push_back({Kind::Touch, fingerId, false, phase, screen});
}

void Input::BeginFrame() {
  // Last frame's edges are over: ended touches leave, the others rest until they move again.
  int kept = 0;
  for (int i = 0; i < _touchCount; ++i) {
    Touch t = _touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    _touches[kept++] = t;
  }
  _touchCount = kept;
  _touchEdge.fill(false);
  _touchMoved.fill(false);
  _down.fill(false);
  _up.fill(false);
  _mouseEdgeThisFrame = false;

  std::size_t taken = 0;
  while (taken < _queue.size() && Apply(_queue[taken])) ++taken;
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::MousePosition:
      if (_mouseEdgeThisFrame) return false;
      _mousePosition = e.position;
      return true;
    case Kind::MouseButton:
      if (_mouseEdgeThisFrame) return false;
      if (_held[e.id] == e.down) return true;  // no change: nothing to report
      _held[e.id] = e.down;
      (e.down ? _down : _up)[e.id] = true;
      _mouseEdgeThisFrame = true;
      return true;
    case Kind::Touch:
      return ApplyTouch(e);
  }
  return true;
}

bool Input::ApplyTouch(const Event& e) {
  int slot = FindTouch(e.id);
  if (slot >= 0 && _touchEdge[slot]) return false;
  if (e.phase == TouchPhase::Began) {
    if (slot >= 0 && _touchMoved[slot]) return false;  // the restart gets a frame of its own
    if (slot < 0) {
      if (_touchCount == kMaxTouches) return true;  // more fingers than we track: dropped
      slot = _touchCount++;
    }
    _touches[slot] = Touch{e.id, e.position, TouchPhase::Began};
    _touchEdge[slot] = true;
    return true;
  }
  if (slot < 0) return true;  // a finger we never saw begin
  Touch& t = _touches[slot];
  t.position = e.position;
  if (IsEdge(e.phase)) {
    t.phase = e.phase;
    _touchEdge[slot] = true;
  } else {
    // Moves and rests of one frame merge; any move makes the frame a move.
    if (e.phase == TouchPhase::Moved || t.phase != TouchPhase::Moved) t.phase = e.phase;
    _touchMoved[slot] = true;
  }
  return true;
}

int Input::FindTouch(int fingerId) const {
  for (int i = 0; i < _touchCount; ++i)
    if (_touches[i].fingerId == fingerId) return i;
  return -1;
}

}  // namespace engine
