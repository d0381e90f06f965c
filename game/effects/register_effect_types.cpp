/*
 * Describes the effect components to the global type registry, giving each a name and the member
 * pointers through which a scene file can set its fields.
 */
#include "game/effects/register_effect_types.h"

#include "engine/scene/type_registry.h"
#include "game/effects/effect.h"
#include "game/effects/effect_anim.h"
#include "game/effects/effect_line.h"
#include "game/effects/effect_manager.h"
#include "game/effects/effect_particle.h"
#include "game/effects/effect_sound.h"
#include "game/sound/sound.h"

namespace game {

void RegisterEffectTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Add<Effect>("Effect").Field("_effectName", &Effect::_effectName);
  r.Add<EffectAnim>("EffectAnim")
      .Field<std::string>("_effectName", &EffectAnim::_effectName)
      .Field("_timer", &EffectAnim::_timer)
      .Field("_sound", &EffectAnim::_sound);
  r.Add<EffectLine>("EffectLine")
      .Field<std::string>("_effectName", &EffectLine::_effectName)
      .Field("_timer", &EffectLine::_timer);
  // The name is inherited, so its member pointer has the base class's type; spelling out the field
  // type lets it convert instead of being deduced. The same holds for EffectSound below.
  r.Add<EffectParticle>("EffectParticle")
      .Field<std::string>("_effectName", &EffectParticle::_effectName)
      .Field("_soundEffect", &EffectParticle::_soundEffect);
  r.Add<EffectSound>("EffectSound")
      .Field<std::string>("_effectName", &EffectSound::_effectName)
      .Field("_sound", &EffectSound::_sound);
  // Registered without fields, so the registry gets only its name and type here.
  r.Add<EffectManager>("EffectManager");
}

}  // namespace game
