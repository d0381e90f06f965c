#pragma once

namespace game {

// Adds the enemy, its companions and the wave manager to the global type registry for the scene
// file. Idempotent.
void RegisterEnemyTypes();

}  // namespace game
