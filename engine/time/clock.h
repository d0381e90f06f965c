#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The loop advances it once a frame; nothing below the loop reads a system clock.
class Clock {
 public:
  void Advance(float realDelta);

  [[nodiscard]] float DeltaTime() const { return _deltaTime; }
  [[nodiscard]] float UnscaledDeltaTime() const { return _unscaledDelta; }
  // Scaled seconds since the scene started; double so that long runs stay exact enough.
  [[nodiscard]] double Time() const { return _time; }
  [[nodiscard]] double RealTime() const { return _realTime; }
  [[nodiscard]] std::uint64_t FrameCount() const { return _frameCount; }

  [[nodiscard]] float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

  [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

 private:
  float _deltaTime = 0.0f;
  float _unscaledDelta = 0.0f;
  double _time = 0.0;
  double _realTime = 0.0;
  std::uint64_t _frameCount = 0;
  float _timeScale = 1.0f;
  int _targetFrameRate = -1;
};

}  // namespace engine
