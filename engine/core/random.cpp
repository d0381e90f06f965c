/*
 * Expands a seed into two state words and draws numbers from them without modulo bias.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed and maps different inputs to different outputs, so both words cannot be
  // zero, a state Next would never leave.
  _s[0] = SplitMix(seed);
  _s[1] = SplitMix(seed);
}

std::uint64_t Random::Next() {
  // xorshift128+
  std::uint64_t s1 = _s[0];
  const std::uint64_t s0 = _s[1];
  _s[0] = s0;
  s1 ^= s1 << 23;
  _s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return _s[1] + s0;
}

int Random::Range(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps the draw uniform.
  const std::uint64_t bound = static_cast<std::uint64_t>(n);
  // Were the maximum 15 and n 6, limit would be 12: draws from 12 up are retried, leaving two per
  // remainder.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t v = Next();
  while (v >= limit) v = Next();
  return static_cast<int>(v % bound);
}

}  // namespace engine
