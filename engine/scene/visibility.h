#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

// Showing and hiding the objects a scene may leave unset (widget references are optional): a
// null object is left alone and counts as hidden.
inline void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
inline void Show(Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
inline bool Shown(const GameObject* o) {
  return o && o->ActiveInHierarchy();
}
inline bool Shown(const Component* c) {
  return c && c->gameObject()->ActiveInHierarchy();
}

}  // namespace engine
