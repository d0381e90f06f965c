#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class CallObject;
class Enemy;
class PieceAttackManager;

// The pool of projectiles: every projectile on the manager's object and below it that is active
// when the manager is created, in hierarchy order. They are deactivated then; a launch takes the
// first free one of the requested name.
class CallObjectManager : public engine::Component {
 public:
  static thread_local CallObjectManager* _instance;

  // Every projectile of the scene, in pool order; they live as long as the scene.
  std::vector<CallObject*> _callObjs;

  void Awake() override;

  // Launches the first free projectile named `_cName` from `_pAtkMgr`'s piece at `_e`; nothing when
  // none of that name is free.
  void ShootCallObject(std::string_view _cName, PieceAttackManager* _pAtkMgr, Enemy* _e);
};

}  // namespace game
