#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"

namespace game {

class Effect;

// The catalogue of named effects: every effect on the manager's object and below it that is active
// when the manager is created, in hierarchy order. They are deactivated then, so that all start
// free; a request plays the first free one of its name.
class EffectManager : public engine::Component {
 public:
  static thread_local EffectManager* _instance;

  void Awake() override;

  // Plays the first free effect named `_eName` at `_tr`'s position; nothing when none is free.
  void ExcuteEffect(std::string_view _eName, engine::GameObject* _tr);

  // The catalogue, in order; its effects live as long as the scene.
  [[nodiscard]] const std::vector<Effect*>& Effects() const { return _effects; }

 private:
  std::vector<Effect*> _effects;
};

}  // namespace game
