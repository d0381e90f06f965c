#pragma once

#include <cstdint>

namespace game {

// The two families of synergies.
enum class SynergyType : std::int32_t { SameShape = 0, SameColor = 1 };

}  // namespace game
