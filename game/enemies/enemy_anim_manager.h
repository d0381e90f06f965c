#pragma once

#include <array>
#include <string>

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace game {

class Enemy;

// Shows the sprite of the enemy kind in play: standing, or one of its walk frames.
class EnemyAnimManager : public engine::Component {
 public:
  // The sprite drawer on this object, found when the object is created.
  engine::SpriteRenderer* _spriteRdr = nullptr;
  Enemy* _enemy = nullptr;

  void Awake() override;
  void SetEnimyAniMgr(Enemy* _e);
  // Shows "Enemy/" followed by the kind's SpritePath, standing.
  void Spawn();
  // Shows frame 0 (standing) or walk frame 1 or 2 ("_Walk1", "_Walk2" after the standing sprite's
  // path). A kind without walk frames keeps standing.
  void ShowFrame(int frame);
  [[nodiscard]] int Frame() const { return _frame; }

 private:
  // Reused for every spawn so that building the paths does not allocate during play.
  std::array<std::string, 3> _paths;
  int _frame = 0;
  bool _walks = true;
};

}  // namespace game
