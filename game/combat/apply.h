#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class Enemy;
class PieceAttackManager;

// One small step of an attack or an enemy effect. Steps are wired into trees in the scene (a step
// names the steps it calls next in its fields); whoever holds the first step drives the tree through
// these four operations. Every base operation but SetApply does nothing.
//
// A derived step that overrides one OnApply overload should bring the other into scope
// (`using Apply::OnApply;`) so that callers through the derived type still see both.
class Apply : public engine::Behaviour {
 public:
  // The attack manager of the latest binding; nullptr until the step is bound. Enemy steps are never
  // bound. The manager belongs to its piece and lives as long as the scene.
  PieceAttackManager* _pieceAtkMgr = nullptr;

  // Binds the step, and the steps it names, to an attack manager. An override stores the manager
  // first, as this does, and then passes the call on.
  virtual void SetApply(PieceAttackManager* _pAtkMgr);
  // Acts without a target.
  virtual void OnApply();
  // Acts on the enemy `_e`, which is only borrowed for the call.
  virtual void OnApply(Enemy* _e);
  // Cleans up when the projectile that carries the step is put away.
  virtual void Restore();
};

}  // namespace game
