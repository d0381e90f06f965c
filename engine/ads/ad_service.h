#pragma once

namespace engine {

// Placeholder: the advertising service comes with the run flow.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Pump(float /*realDelta*/) {}
};

}  // namespace engine
