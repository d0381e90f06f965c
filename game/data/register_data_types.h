#pragma once

namespace game {

// Adds the data manager to the global type registry for the scene file. Idempotent.
void RegisterDataTypes();

}  // namespace game
