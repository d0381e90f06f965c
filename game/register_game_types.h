#pragma once

namespace game {

// Adds every component type of the game to the global type registry. Idempotent.
void RegisterGameTypes();

}  // namespace game
