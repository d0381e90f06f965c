/*
 * Puts a pooled piece on a tile and keeps both sides of that link in step. CreatePiece must come
 * before LocatePiece, which frees the current tile; it also finds the attack part that the stage
 * calls are forwarded to.
 */
#include "game/pieces/piece.h"

#include "engine/scene/game_object.h"
#include "game/board/tile.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/data_manager.h"
#include "game/pieces/piece_anim_manager.h"

namespace game {

namespace {
constexpr float kRestZ = -2.0f;
}  // namespace

void Piece::Awake() {
  _tr = gameObject();
}

void Piece::CreatePiece(Tile* _tile) {
  gameObject()->SetActive(true);
  _curTile = _tile;
  _tile->Occupy(this);
  const engine::Vec3 t = _tile->Position();
  _tr->SetPosition({t.x, t.y, kRestZ});
  _pieceData = DataManager::_instance ? DataManager::_instance->GetPieceData(_pieceIdx) : nullptr;
  _pieceAttackMgr = gameObject()->GetComponentInChildren<PieceAttackManager>();
  _pieceAnimMgr = gameObject()->GetComponentInChildren<PieceAnimManager>();
  if (_pieceAttackMgr) _pieceAttackMgr->SetPieceAttackManager(this);
  if (_pieceAnimMgr) _pieceAnimMgr->PieceAnimMgr(this);
}

void Piece::LocatePiece(Tile* _tile) {
  // Freeing comes before occupying, so a move to the same tile ends with it taken.
  _curTile->Free();
  _curTile = _tile;
  _tile->Occupy(this);
  const engine::Vec3 t = _tile->Position();
  // This also restores the resting depth, which a drag sets to 0.
  _tr->SetPosition({t.x, t.y, kRestZ});
}

void Piece::StartStage() {
  if (_pieceAttackMgr) _pieceAttackMgr->StartStage();
}

void Piece::FinishStage() {
  if (_pieceAttackMgr) _pieceAttackMgr->FinishStage();
}

}  // namespace game
