#include "engine/ui/button.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
  // The running listener must not move while it runs.
  (_clicking ? _added : _listeners).push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
  _added.clear();
  if (_clicking)
    _clearAfterClick = true;
  else
    _listeners.clear();
}

void Button::Click() {
  if (_clicking) return;  // a listener clicking its own button would never end
  _clicking = true;
  const std::size_t handlers = onClick.size();
  for (std::size_t i = 0; i < handlers && i < onClick.size(); ++i) onClick[i].Invoke();
  for (std::size_t i = 0; i < _listeners.size() && !_clearAfterClick; ++i) _listeners[i]();
  _clicking = false;
  if (_clearAfterClick) _listeners.clear();
  _clearAfterClick = false;
  for (auto& l : _added) _listeners.push_back(std::move(l));
  _added.clear();
}

}  // namespace engine
