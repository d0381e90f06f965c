#pragma once

#include "game/combat/apply.h"

namespace game {

// A leaf step that does nothing in any operation; kept so that scenes naming it load.
class ApplyRestoreEffect : public Apply {};

}  // namespace game
