#include "game/effects/effect_particle.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
// The systems on `o` and on its descendants that are active by their own flag: the catalogue may
// already have deactivated this effect's object when it is created.
void Collect(const engine::GameObject* o, std::vector<engine::ParticleSystem*>& out) {
  for (const auto& c : o->Components())
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get())) out.push_back(p);
  for (const engine::GameObject* child : o->Children())
    if (child->ActiveSelf()) Collect(child, out);
}
}  // namespace

void EffectParticle::Awake() {
  _tr = gameObject();
  Collect(_tr, _particleSystems);
}

void EffectParticle::Excute(engine::GameObject* _t) {
  if (_particleSystems.empty()) return;
  // An inactive effect came from the catalogue: it shows where it was asked for, and frees itself.
  const bool putAway = !_tr->ActiveSelf();
  if (putAway) {
    _tr->SetActive(true);
    if (_t) _tr->SetPosition(_t->Position());
  }
  StartRoutine(ProcessLoopParticle(_particleSystems.front()->Duration(), putAway));
  for (engine::ParticleSystem* p : _particleSystems) p->Play();
}

void EffectParticle::Restore() {
  for (engine::ParticleSystem* p : _particleSystems) p->Stop();
}

void EffectParticle::StopSoundEffect() {
  if (_soundEffect) _soundEffect->Restore();
}

engine::Routine EffectParticle::ProcessLoopParticle(float _d, bool _putAway) {
  co_await engine::WaitSeconds(_d);
  Restore();
  if (_putAway) _tr->SetActive(false);
}

}  // namespace game
