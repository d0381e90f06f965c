#pragma once

// The shipped game at full load, for the combat benchmark and its allocation test: 22 pieces in
// play (every play tile and every bench tile; those on the board attack), the whole enemy pool
// walking the path with hit points that never run out, and the projectiles, effects and lines that
// the attacks keep showing. Header-only, like shipped_stage.h.

#include <cmath>
#include <cstddef>

#include "app/game_app.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/combat/call_object.h"
#include "game/combat/call_object_manager.h"
#include "game/data/data_manager.h"
#include "game/data/enemy_data.h"
#include "game/effects/effect.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "support/shipped_stage.h"

namespace testsupport {

// What is showing in a full-load frame.
struct CombatLoad {
  int projectiles = 0;
  int effects = 0;
};

inline CombatLoad CountCombatLoad() {
  CombatLoad load;
  for (const game::CallObject* c : game::CallObjectManager::_instance->_callObjs)
    load.projectiles += c->gameObject()->ActiveSelf() ? 1 : 0;
  for (const game::Effect* e : game::EffectManager::_instance->Effects())
    load.effects += e->gameObject()->ActiveSelf() ? 1 : 0;
  return load;
}

// Starts a run, places 22 pieces (the board gets all four shapes at every level), starts the stage
// and puts every pool enemy on the path, spread along it, slow enough that none arrives within
// `frames` frames and too tough to die. Then lets the attacks reach their working size.
inline void FullLoad(app::GameApp& game, long frames) {
  engine::Scene& scene = game.GetScene();
  game::InGameManager::_instance->OnClickedPlayBtn();
  auto* kind = const_cast<game::EnemyData*>(game::DataManager::_instance->GetEnemyData("E001"));
  kind->HP = 1e12;

  game::PieceManager* pieces = game::PieceManager::_instance;
  game::TileManager* tiles = game::TileManager::_instance;
  const auto& kinds = game::DataManager::_instance->_pieceDataList;
  // Every fifth kind walks through the shapes, colors and levels of the table.
  std::size_t k = 0;
  for (game::PlayTile* t : tiles->_playTiles) {
    game::Piece* p = pieces->CreatePiece(tiles->GetEmptyWaitTile(), kinds[(k++ * 5) % kinds.size()].PieceIdx);
    p->LocatePiece(t);
  }
  while (game::WaitTile* t = tiles->GetEmptyWaitTile())
    pieces->CreatePiece(t, kinds[(k++ * 5) % kinds.size()].PieceIdx);
  game::UIManager::_instance->OnClickedSkipCount();

  SpreadPoolAlongThePath(frames);
  // Every catalogue effect at once: the routine frames they need exist from then on.
  game::EffectManager* effects = game::EffectManager::_instance;
  for (const game::Effect* e : effects->Effects()) effects->ExcuteEffect(e->_effectName, e->gameObject());
  // Contacts, routines, pools and catalogues settle to their working size.
  for (int i = 0; i < 1200; ++i) scene.Frame(app::GameApp::kFrameSeconds);
}

}  // namespace testsupport
