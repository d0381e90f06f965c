#pragma once

#include <string>

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace game {

class Enemy;

// Shows the sprite of the enemy kind in play.
class EnemyAnimManager : public engine::Component {
 public:
  // The sprite drawer on this object, found when the object is created.
  engine::SpriteRenderer* _spriteRdr = nullptr;
  Enemy* _enemy = nullptr;

  void Awake() override;
  void SetEnimyAniMgr(Enemy* _e);
  // Shows "Enemy/" followed by the kind's SpritePath.
  void Spawn();

 private:
  // Reused for every spawn so that building the path does not allocate during play.
  std::string _spritePath;
};

}  // namespace game
