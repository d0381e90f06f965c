#pragma once

namespace engine {

class Scene;

// Placeholder: the UI module fills this in.
class UISystem {
 public:
  void Dispatch(Scene&) {}
};

}  // namespace engine
