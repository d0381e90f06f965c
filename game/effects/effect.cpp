/*
 * Empty defaults, so a derived effect overrides only what it needs.
 */
#include "game/effects/effect.h"

namespace game {

void Effect::Excute() {
}

void Effect::Excute(engine::GameObject* /*_tr*/) {
}

void Effect::Restore() {
}

}  // namespace game
