#pragma once

namespace engine {

// Placeholder: the input module fills this in.
class Input {
 public:
  void BeginFrame() {}
};

}  // namespace engine
