#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

namespace game {

class Enemy;

// How an enemy in play looks beyond its sprite: its body bobs and steps through its walk frames
// as it walks (standing still under reduced motion), a health bar shows
// over it once it is hurt, and enemies further along the path are drawn over those behind, so
// one passing another stays readable. Only looks: position, scale and hit points are the
// enemy's own and are never changed here, and it runs only while something draws the scene.
class EnemyLook : public engine::Behaviour {
 public:
  // Set in the scene: the object carrying the body sprite, the bar (shown only when hurt) and
  // its fill, whose scale shows the hit points left.
  engine::GameObject* _body = nullptr;
  engine::GameObject* _bar = nullptr;
  engine::SpriteRenderer* _barFill = nullptr;
  // The bar's width in world units, whatever the enemy's scale; and its height above the
  // enemy's centre at full scale.
  float _barWidth = 0.9f;
  float _barHeight = 0.62f;
  // The body is never drawn smaller than `_minDrawn` world units across, however far the enemy
  // has shrunk (its scale, and so its collider and the rules, stay the enemy's own): a phone shows
  // even a nearly dead boss. `_spriteSize` is the body sprite's width in the world at scale 1.
  float _minDrawn = 1.3f;
  float _spriteSize = 1.28f;
  float _bobHeight = 0.07f;  // world units at scale 1
  float _bobPerSecond = 2.4f;
  float _stepsPerSecond = 4.0f;  // walk frames shown per second of game time

  void Awake() override;
  void OnEnable() override;

  // Brings the look up to date with the enemy now: the body's size, the bar, the bob and walk frame at game
  // time `time` (none when `motion` is off), the drawing order. Called every frame while the enemy is in
  // play.
  void Refresh(double time, bool motion = true);
  // Called when the enemy's scale changes (a spawn as a kind, a hit's shrink): brings the look up
  // to date at once, so the frame drawn next never shows the new scale without its drawn floor.
  void Rescaled();
  // The body's scale under an enemy of scale `scale`: 1, or more to keep the body `_minDrawn` across.
  [[nodiscard]] float BodyScale(float scale) const;

 private:
  engine::Routine ProcessLook();

  Enemy* _enemy = nullptr;
  engine::SpriteRenderer* _bodySprite = nullptr;
  float _phase = 0.0f;
};

}  // namespace game
