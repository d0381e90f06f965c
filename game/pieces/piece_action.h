#pragma once

#include "engine/scene/component.h"

namespace game {

class Apply;
class Enemy;

// A scene entry point that runs one attack step; the scene binds what calls it.
class PieceAction : public engine::Component {
 public:
  Apply* _apply = nullptr;

  void Act();
  void Act(Enemy* _e);
};

}  // namespace game
