/*
 * Sets which sprite is shown, checked against the scene's resources, and times the hit flash by
 * the scene clock.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

bool SpriteRenderer::SetSprite(std::string_view path) {
  // Without an object or resources there is nothing to check against, so the path is taken as
  // given.
  const Resources* resources = gameObject() ? GetScene().GetResources() : nullptr;
  if (resources && !resources->HasSprite(path)) {
    sprite.clear();
    return false;
  }
  sprite.assign(path);
  return !sprite.empty();
}

void SpriteRenderer::Flash(float seconds) {
  // A later call replaces the end time, even with an earlier one.
  if (gameObject()) _flashUntil = GetScene().GetClock().Time() + static_cast<double>(seconds);
}

bool SpriteRenderer::Flashing() const {
  return gameObject() && GetScene().GetClock().Time() < _flashUntil;
}

}  // namespace engine
