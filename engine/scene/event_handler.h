#pragma once

#include <string>

namespace engine {

class Component;
struct MethodInfo;

// A scene-wired call: a method of a component, as a button's click names it in the scene file:
// {"target": "/Path", "component": "UIManager", "method": "OnClickedSkipCount", "arg": 0}.
struct EventHandler {
  Component* target = nullptr;
  const MethodInfo* method = nullptr;
  int arg = 0;

  void Invoke() const;
  [[nodiscard]] bool IsSet() const { return target && method; }
};

}  // namespace engine
