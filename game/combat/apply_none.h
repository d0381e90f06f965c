#pragma once

#include "game/combat/apply.h"

namespace game {

// A step that does nothing at all: the end of a tree that is meant to show nothing, such as the
// arrival step of an enemy whose arrival has no effect.
class ApplyNone : public Apply {};

}  // namespace game
