#pragma once

#include <array>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"
#include "engine/ui/fwd.h"

namespace game {

// The damage of each hit as a number rising from the enemy and fading, when the player has turned
// the numbers on in the settings (reduced motion keeps them where they appear). Drawn only, in game
// time; its labels are pooled at start under `_parent` (the canvas), so a hit costs no allocation.
class DamageNumbers : public engine::Behaviour {
 public:
  static thread_local DamageNumbers* _instance;
  static constexpr int kLabels = 24;

  engine::GameObject* _parent = nullptr;
  int _fontSize = 44;
  float _seconds = 0.7f;
  float _rise = 90.0f;  // canvas units over the number's life

  void Awake() override;
  void Start() override;

  // A hit of `damage` on an enemy at world point `at`.
  void Hit(engine::Vec3 at, float damage);
  [[nodiscard]] int Shown() const;

 private:
  struct Label {
    engine::GameObject* object = nullptr;
    engine::UIRect* rect = nullptr;
    engine::Text* text = nullptr;
    engine::Vec3 from;  // canvas point
    float age = 0.0f;
    bool live = false;
  };

  engine::Routine ProcessNumbers();
  void Step(float seconds);

  bool _on = false;
  int _next = 0;
  std::array<Label, kLabels> _labels{};
};

}  // namespace game
