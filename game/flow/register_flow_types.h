#pragma once

namespace game {

// Adds the run flow's managers, the screens and the placeholder managers the run calls to the
// global type registry for the scene file. Idempotent.
void RegisterFlowTypes();

}  // namespace game
