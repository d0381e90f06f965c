#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "game/combat/finder_type.h"

namespace game {

class Apply;
class EffectSound;
class Enemy;
class Piece;

// The attack loop of one piece. It lists the enemies inside its trigger range (tag "Enemy") in
// order of entry, and during a stage, while its piece stands on a play tile, hands one of them to
// the root step `_apply` every `_attackSpeed` seconds of game time, with the attack sound.
class PieceAttackManager : public engine::Behaviour {
 public:
  FinderType _finderType = FinderType::FIFO;
  // The owning piece; the steps read its position.
  Piece* _piece = nullptr;
  // Enemies inside the range, in order of entry. Owned by the enemy pool.
  std::vector<Enemy*> _enemyList;
  // The root step of the attack; may be none, and then the piece attacks with nothing.
  Apply* _apply = nullptr;
  // Pause after each attack, seconds of game time.
  float _attackSpeed = 1.0f;
  // Base damage per hit.
  float _damage = 1.0f;
  // Damage multiplier written by the synergy check.
  float _synergy = 1.0f;
  // Damage per hit for the running stage: `_damage` x `_synergy` at its start.
  float _applyDamage = 0.0f;
  // The attack sound on this object or below it; may be none.
  EffectSound* _effectSound = nullptr;
  // What the range covers, shown while the piece is held; may be none.
  engine::GameObject* _rangeView = nullptr;

  void Awake() override;

  // Records the piece each time it is placed on a tile, and finds the attack sound.
  void SetPieceAttackManager(Piece* p);
  // Takes the damage for the stage, binds the step tree, and starts attacking on a play tile.
  void StartStage();
  // Stops the attack loop; the list, the damage and the binding stay.
  void FinishStage();
  // The target by `_finderType` after dropping enemies that left play; nullptr for none.
  Enemy* GetEnemy();
  // Shows or hides `_rangeView`: the drag shows it while the player holds the piece.
  void ShowRange(bool _show);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  engine::Routine ProcessApply();

  engine::RoutineHandle _attackCor;
};

}  // namespace game
