#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_handler.h"

namespace engine {

// A control that calls handlers when it is clicked: pressed and released over the same widget.
class Button final : public Component {
 public:
  // Listeners added or removed by a listener take effect once the click is over.
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  // Runs the scene's handlers, then the listeners, whatever `interactable` says: the pointer
  // checks it before clicking.
  void Click();

  std::vector<EventHandler> onClick;
  bool interactable = true;

 private:
  std::vector<std::function<void()>> _listeners;
  std::vector<std::function<void()>> _added;  // during a click
  bool _clicking = false;
  bool _clearAfterClick = false;
};

}  // namespace engine
