/*
 * Registers DataManager under the name "DataManager" in the engine's global type registry.
 */
#include "game/data/register_data_types.h"

#include "engine/scene/type_registry.h"
#include "game/data/data_manager.h"

namespace game {

void RegisterDataTypes() {
  engine::TypeRegistry::Global().Add<DataManager>("DataManager");
}

}  // namespace game
