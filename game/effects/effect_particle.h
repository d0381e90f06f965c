#pragma once

#include <vector>

#include "engine/render/fwd.h"
#include "game/effects/effect.h"

namespace game {

// A group of particle systems played together for the length of the first one. Reached directly
// by its owner it plays where it stands. Reached through the catalogue (which hands out only
// inactive effects) it shows itself at the requested position and puts itself away when done.
class EffectParticle : public Effect {
 public:
  using Effect::Excute;

  // Played sound companion, stopped by StopSoundEffect; may be none.
  Effect* _soundEffect = nullptr;

  void Awake() override;
  void Excute(engine::GameObject* _tr) override;
  // Stops every particle system.
  void Restore() override;
  void StopSoundEffect();

  [[nodiscard]] const std::vector<engine::ParticleSystem*>& ParticleSystems() const {
    return _particleSystems;
  }

 private:
  engine::Routine ProcessLoopParticle(float _d, bool _putAway);

  engine::GameObject* _tr = nullptr;
  std::vector<engine::ParticleSystem*> _particleSystems;
};

}  // namespace game
