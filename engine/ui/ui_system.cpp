/*
 * Turns pointer input and queued widget events into calls on the scene's behaviours and buttons.
 * Dispatch handles the real pointer first and then the queue, and both paths meet in Press,
 * Release and Leave, which alone change _pressed and _exited. HitTest finds the widget under a
 * point, Receiver picks the object that answers for it, and Send calls the handler on that
 * object's behaviours. One press is tracked at a time, tied to the pointer id that began it, so
 * that other pointers can neither end it nor move it.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Walks parents before children and lets each later match overwrite topmost, so the last one found
// wins. An inactive object cuts off its whole subtree, while one that merely misses the point does
// not: a child may lie outside its parent's rectangle and still be hit.
void FindTopmost(GameObject* o, Vec3 screen, GameObject*& topmost) {
  if (!o->ActiveInHierarchy()) return;
  if (const UIRect* r = o->GetComponent<UIRect>(); r && r->raycastTarget && r->Contains(screen)) topmost = o;
  for (GameObject* child : o->Children()) FindTopmost(child, screen, topmost);
}

// The mere presence of a Behaviour counts, whether or not it reacts to pointer events. Button is
// tested separately so that an object with just a Button also qualifies.
bool HandlesPointer(const GameObject* o) {
  for (const auto& c : o->Components())
    if (c->AsBehaviour() || GameObject::As<Button>(c.get())) return true;
  return false;
}

}  // namespace

UISystem::UISystem() {
  // Both vectors get the same capacity because Dispatch swaps them.
  _queued.reserve(8);
  _delivering.reserve(8);
}

void UISystem::Dispatch(Scene& scene) {
  DispatchPointer(scene);
  if (_queued.empty()) return;
  // Events queued by a handler wait for the next frame.
  _delivering.swap(_queued);
  // Handlers that queue events append to _queued, not to the vector walked here, so the iteration
  // stays valid.
  for (const WidgetEvent& e : _delivering) {
    switch (e.kind) {
      case WidgetEvent::Down:
        PointerDown(e.widget);
        break;
      case WidgetEvent::Up:
        PointerUp(e.widget);
        break;
      case WidgetEvent::Exit:
        PointerExit(e.widget);
        break;
    }
  }
  _delivering.clear();
}

// Reduces touch or mouse to the same four flags. While there is a touch the mouse is not read, and
// just the first touch counts.
void UISystem::DispatchPointer(Scene& scene) {
  const Input& input = scene.GetInput();
  PointerEvent e;
  bool press = false;
  bool release = false;
  bool canceled = false;
  bool held = false;
  if (input.TouchCount() > 0) {
    const Touch t = input.GetTouch(0);
    e = {t.position, t.fingerId};
    press = t.phase == TouchPhase::Began;
    canceled = t.phase == TouchPhase::Canceled;
    release = t.phase == TouchPhase::Ended || canceled;
    held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
  } else {
    e = {input.MousePosition(), kMousePointerId};
    press = input.GetMouseButtonDown(0);
    release = input.GetMouseButtonUp(0);
    held = input.GetMouseButton(0) && !press;
  }

  // A press is handled before the id check below, since it may come from a new pointer. _pointerId
  // is set after Press, which may first have to end the older press.
  if (press) {
    GameObject* hit = HitTest(e.position, scene);
    Press(hit ? Receiver(hit) : nullptr, e);
    _pointerId = e.pointerId;
    return;
  }
  // Without this check, a mouse release could end a press begun by a finger.
  if (!_pressed || e.pointerId != _pointerId) return;
  if (release) {
    // A cancelled touch ends the press without clicking.
    GameObject* hit = canceled ? nullptr : HitTest(e.position, scene);
    Release(hit ? Receiver(hit) : nullptr, e, canceled);
  } else if (held && !_exited) {
    // After the first exit the hit test is skipped until the release: coming back sends no event,
    // yet letting go over the pressed object still clicks it.
    GameObject* hit = HitTest(e.position, scene);
    if (!hit || Receiver(hit) != _pressed) Leave(_pressed, e);
  }
}

GameObject* UISystem::HitTest(Vec3 screen, const Scene& scene) const {
  GameObject* topmost = nullptr;
  for (GameObject* root : scene.Roots()) FindTopmost(root, screen, topmost);
  return topmost;
}

void UISystem::PointerDown(GameObject* widget) {
  if (!widget) return;
  const PointerEvent e = EventAt(widget);
  Press(Receiver(widget), e);
  _pointerId = e.pointerId;
}

// A null widget means a release over nothing: the pressed object gets its exit, if still due, and
// its up, but no click.
void UISystem::PointerUp(GameObject* widget) {
  if (!_pressed) return;
  Release(widget ? Receiver(widget) : nullptr, EventAt(widget), false);
}

void UISystem::PointerExit(GameObject* widget) {
  if (!widget) return;
  Leave(Receiver(widget), EventAt(widget));
}

// Falls back to the hit object itself when no ancestor handles pointers, so the result is null
// just for a null hit. Such a press is still tracked, although no handler hears of it.
GameObject* UISystem::Receiver(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->Parent())
    if (HandlesPointer(o)) return o;
  return hit;
}

// Size and activity are read again before each component, so a handler that hides the object stops
// the delivery to the components after it.
void UISystem::Send(GameObject* target, Handler handler, const PointerEvent& e) {
  if (!target) return;
  // By index: a handler may add components or deactivate the object.
  for (std::size_t i = 0; i < target->Components().size() && target->ActiveInHierarchy(); ++i)
    if (Behaviour* b = target->Components()[i]->AsBehaviour()) (b->*handler)(e);
}

// Queued events carry the mouse's id, so the press they start belongs to the mouse pointer. A
// widget without a UIRect is given the origin as its position.
PointerEvent UISystem::EventAt(GameObject* widget) {
  const UIRect* r = widget ? widget->GetComponent<UIRect>() : nullptr;
  return {r ? r->Center() : Vec3{}, kMousePointerId};
}

// _pressed is set before the handlers run, so Pressed() already names the new object inside
// OnPointerDown.
void UISystem::Press(GameObject* receiver, const PointerEvent& e) {
  // A press that finds another one unfinished (a second pointer took over) ends it unclicked.
  if (_pressed) Release(nullptr, e, true);
  // A hidden control cannot be pressed.
  _pressed = receiver && receiver->ActiveInHierarchy() ? receiver : nullptr;
  _exited = false;
  Send(receiver, &Behaviour::OnPointerDown, e);
}

// Sends the exit if one is due, then the up, then the click.
void UISystem::Release(GameObject* receiverUnderPointer, const PointerEvent& e, bool canceled) {
  // The pointer may have left in the release frame itself; it still left before letting go.
  if (!canceled && receiverUnderPointer != _pressed) Leave(_pressed, e);
  // The state is cleared before the handlers run, so they see no press in progress; the local copy
  // keeps the target for the up and the click.
  GameObject* pressed = _pressed;
  _pressed = nullptr;
  _exited = false;
  Send(pressed, &Behaviour::OnPointerUp, e);
  // Activity and interactable are read after OnPointerUp, so that handler can still prevent the
  // click by hiding or disabling the button.
  if (canceled || !pressed || receiverUnderPointer != pressed || !pressed->ActiveInHierarchy()) return;
  if (Button* button = pressed->GetComponent<Button>(); button && button->interactable) button->Click();
}

void UISystem::Leave(GameObject* receiver, const PointerEvent& e) {
  // Just the pressed object's exit is limited to one per press. A queued exit for another object
  // is sent each time and leaves _exited alone.
  if (receiver == _pressed) {
    if (_exited) return;
    _exited = true;
  }
  Send(receiver, &Behaviour::OnPointerExit, e);
}

}  // namespace engine
