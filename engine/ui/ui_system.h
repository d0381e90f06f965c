#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/vec3.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Behaviour;
class GameObject;
class Scene;

// Turns the frame's pointer (the first touch when there are touches, else the mouse's primary
// button) into pointer events of UI widgets: down on a press, up on the release to the object
// that got the down, a click of its Button when the release is over it too, and one exit when the
// held pointer leaves it (also when it leaves in the very frame of the release: the exit then
// comes just before the up).
//
// A press lands on the topmost widget under the pointer and goes to its receiver: the widget
// itself or, when the widget carries neither a Behaviour nor a Button, its nearest ancestor that
// does (so a label or icon inside a control presses the control). Inactive objects get no events.
class UISystem {
 public:
  UISystem();

  // The frame's input phase: the pointer's events, then the queued widget events in queue order.
  void Dispatch(Scene& scene);

  // The topmost active widget at `screen` that takes presses: an object active in hierarchy whose
  // UIRect has raycastTarget set and contains the point; topmost is the last one in a depth-first
  // walk of the scene roots (drawn last). nullptr when none.
  [[nodiscard]] GameObject* HitTest(Vec3 screen, const Scene& scene) const;

  // The driver's way to act through the same handlers, as if the pointer were at the centre of
  // `widget`: a press on it, a release over it (up to the pressed object, and a click when that
  // is `widget`'s receiver; nothing when nothing is pressed), and the pointer leaving it. Queued
  // for the next Dispatch, so that they land in a frame's input phase as a player's touch does.
  // The widget must live until then (scene objects live as long as the scene).
  void QueuePointerDown(GameObject* widget) { _queued.push_back({WidgetEvent::Down, widget}); }
  void QueuePointerUp(GameObject* widget) { _queued.push_back({WidgetEvent::Up, widget}); }
  void QueuePointerExit(GameObject* widget) { _queued.push_back({WidgetEvent::Exit, widget}); }

  // The receiver of the press in progress, or nullptr. Valid for the life of the scene.
  [[nodiscard]] GameObject* Pressed() const { return _pressed; }

  // The player's text size, in percent of each Text's font size: every widget text is drawn (and
  // measured) at DrawnFontSize, from the next frame drawn. 100 draws each at its own size.
  void SetTextPercent(int percent) { _textPercent = percent; }
  [[nodiscard]] int TextPercent() const { return _textPercent; }
  // A font size in reference pixels as drawn at the text size, rounded to whole pixels.
  [[nodiscard]] int DrawnFontSize(int fontSize) const { return (fontSize * _textPercent + 50) / 100; }

 private:
  using Handler = void (Behaviour::*)(const PointerEvent&);

  struct WidgetEvent {
    enum Kind : std::uint8_t { Down, Up, Exit } kind;
    GameObject* widget;
  };

  void DispatchPointer(Scene& scene);
  void PointerDown(GameObject* widget);
  void PointerUp(GameObject* widget);
  void PointerExit(GameObject* widget);

  [[nodiscard]] static GameObject* Receiver(GameObject* hit);
  static void Send(GameObject* target, Handler handler, const PointerEvent& e);
  static PointerEvent EventAt(GameObject* widget);

  void Press(GameObject* receiver, const PointerEvent& e);
  // A cancelled release (a touch the platform took back, a press taken over) never clicks.
  void Release(GameObject* receiverUnderPointer, const PointerEvent& e, bool canceled);
  void Leave(GameObject* receiver, const PointerEvent& e);

  std::vector<WidgetEvent> _queued;
  std::vector<WidgetEvent> _delivering;  // the queue being delivered; handlers may queue more
  GameObject* _pressed = nullptr;
  int _pointerId = kMousePointerId;
  bool _exited = false;
  int _textPercent = 100;
};

}  // namespace engine
