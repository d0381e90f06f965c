#pragma once

#include <string>

#include "engine/render/fwd.h"
#include "game/effects/effect.h"

namespace game {

// A sprite animation shown once at a requested position, with an optional sound; it hides itself
// after `_timer` seconds of game time, which frees it for the catalogue again.
class EffectAnim : public Effect {
 public:
  using Effect::Excute;

  // Seconds of game time the effect stays visible.
  float _timer = 1.0f;
  // Name of a catalogue sound played when the effect starts; empty for none.
  std::string _sound;

  void Awake() override;
  void Excute(engine::GameObject* _t) override;

  [[nodiscard]] engine::Animator* Anim() const { return _anim; }

 private:
  engine::Routine ProcessTime(float _t);

  engine::GameObject* _tr = nullptr;
  engine::Animator* _anim = nullptr;
};

}  // namespace game
