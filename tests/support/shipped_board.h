#pragma once

// The shipped game between stages with a full board and bench (22 pieces in play) and one piece
// held by the mouse, for the drag benchmark and its allocation test. Header-only, like
// shipped_stage.h.

#include <cassert>

#include "app/game_app.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/data_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"

namespace testsupport {

// Starts a run and fills every play tile and every bench tile with pieces of mixed kinds, placed
// as the shop and the drag would place them.
inline void FillTheBoard(app::GameApp& game) {
  game::InGameManager::_instance->OnClickedPlayBtn();
  game::PieceManager* pieces = game::PieceManager::_instance;
  game::TileManager* tiles = game::TileManager::_instance;
  const auto& kinds = game::DataManager::_instance->_pieceDataList;
  std::size_t k = 0;
  for (game::PlayTile* t : tiles->_playTiles) {
    game::Piece* p = pieces->CreatePiece(tiles->GetEmptyWaitTile(), kinds[k++ % kinds.size()].PieceIdx);
    assert(p);
    p->LocatePiece(t);
  }
  while (game::WaitTile* t = tiles->GetEmptyWaitTile())
    pieces->CreatePiece(t, kinds[k++ % kinds.size()].PieceIdx);
  // Paused, the count-down stands still and the frames stay between stages however many run;
  // dragging works while paused.
  game::PlayInfoManager::_instance->OnClickedPause();
  engine::Scene& scene = game.GetScene();
  for (int i = 0; i < 5; ++i) scene.Frame(app::GameApp::kFrameSeconds);
}

// Presses the mouse on the piece standing on the first play tile, so that it is held.
inline void HoldAPiece(app::GameApp& game) {
  engine::Scene& scene = game.GetScene();
  const engine::Vec3 at = game::TileManager::_instance->_playTiles[0]->Position();
  scene.GetInput().InjectMousePosition(scene.GetCamera().WorldToScreenPoint({at.x, at.y, 0.0f}));
  scene.GetInput().InjectMouseButton(0, true);
  scene.Frame(app::GameApp::kFrameSeconds);
  assert(game::PieceManager::_instance->_isHolding);
}

// One frame of dragging: the held mouse moves to the i-th point of a small circle.
inline void DragFrame(app::GameApp& game, int i) {
  engine::Scene& scene = game.GetScene();
  const float a = static_cast<float>(i % 60) * 0.1047f;
  const engine::Vec3 world{2.0f * (a - 3.0f) / 3.0f, 1.0f, 0.0f};
  scene.GetInput().InjectMousePosition(scene.GetCamera().WorldToScreenPoint(world));
  scene.Frame(app::GameApp::kFrameSeconds);
}

}  // namespace testsupport
