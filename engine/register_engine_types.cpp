/*
 * Fans one call out to the registration function of each engine area: physics, input, UI, audio
 * and rendering, in that order.
 */
#include "engine/register_engine_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/input/register_input_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

void RegisterEngineTypes() {
  RegisterPhysicsTypes();
  RegisterInputTypes();
  RegisterUITypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
}

}  // namespace engine
