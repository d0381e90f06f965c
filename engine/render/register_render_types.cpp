/*
 * Describes the rendering components to the global type registry, pairing a type name with field
 * names and member pointers. State that changes only during play, such as a flash or a start time,
 * is not registered.
 */
#include "engine/render/register_render_types.h"

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterRenderTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  // These members are declared in the class itself, so Field can deduce their type; an inherited
  // member needs it spelled out, as the collider registration does.
  r.Add<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("color", &SpriteRenderer::color)
      .Field("alpha", &SpriteRenderer::alpha)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("drawDepth", &SpriteRenderer::drawDepth)
      .Field("opaque", &SpriteRenderer::opaque)
      .Field("overUi", &SpriteRenderer::overUi);
  // Only the clip length is registered; the trigger name, count and time are written by
  // SetTrigger.
  r.Add<Animator>("Animator").Field("_clipLength", &Animator::_clipLength);
  r.Add<LineRenderer>("LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("alpha", &LineRenderer::alpha)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
  r.Add<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

}  // namespace engine
