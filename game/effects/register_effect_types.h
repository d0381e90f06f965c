#pragma once

namespace game {

// Adds the effects and their catalogue to the global type registry for the scene file. Idempotent.
void RegisterEffectTypes();

}  // namespace game
