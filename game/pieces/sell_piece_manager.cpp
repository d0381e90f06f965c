/*
 * Hides the selling UI at Awake and tests a point against a square around _wasteTr, ignoring z.
 */
#include "game/pieces/sell_piece_manager.h"

#include <cmath>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace game {

thread_local SellPieceManager* SellPieceManager::_instance = nullptr;

namespace {
constexpr float kHalfSide = 1.0f;
}  // namespace

void SellPieceManager::Awake() {
  engine::RegisterInstance(_instance, this);
  if (_sellUIObj) _sellUIObj->SetActive(false);
}

bool SellPieceManager::CheckSellPiece(engine::Vec3 _pos) const {
  if (!_wasteTr) return false;
  const engine::Vec3 c = _wasteTr->Position();
  // The comparisons are strict: with the centre at x 2, a point at 2.9 is inside and one at 3 is
  // outside.
  return std::fabs(_pos.x - c.x) < kHalfSide && std::fabs(_pos.y - c.y) < kHalfSide;
}

}  // namespace game
