#include "game/register_game_types.h"

namespace game {

void RegisterGameTypes() {}

}  // namespace game
