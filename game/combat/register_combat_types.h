#pragma once

namespace game {

// Adds the apply steps to the global type registry for the scene file. Idempotent.
void RegisterCombatTypes();

}  // namespace game
