#pragma once

#include <cstdint>

namespace engine {

// Seeded source of uniform integers; the same seed gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Uniform integer in [0, n); 0 when n <= 0.
  [[nodiscard]] int Range(int n);
  [[nodiscard]] std::uint64_t Next();

 private:
  std::uint64_t _s[2] = {0, 0};
};

}  // namespace engine
