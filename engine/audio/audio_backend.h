#pragma once

namespace engine {

// Placeholder: the audio module fills this in.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Update(float /*realDelta*/) {}
};

}  // namespace engine
