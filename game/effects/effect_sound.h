#pragma once

#include "game/effects/effect.h"

namespace game {

class Sound;

// A sound started and stopped like an effect: a piece's attack sound. Reached through the
// catalogue (Excute with a position) it does nothing.
class EffectSound : public Effect {
 public:
  using Effect::Excute;

  // A sound object of the scene, usually the effect's own; may be none.
  Sound* _sound = nullptr;

  void Excute() override;
  void Restore() override;
};

}  // namespace game
