#include "game/board/tile_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/board/play_tile.h"
#include "game/board/wait_tile.h"

namespace game {

thread_local TileManager* TileManager::_instance = nullptr;

void TileManager::Awake() {
  engine::RegisterInstance(_instance, this);
  HideWaitTiles();
}

void TileManager::PlayGame() {
  for (PlayTile* tile : _playTiles) tile->SetTile();
  for (WaitTile* tile : _waitTiles) {
    tile->gameObject()->SetActive(true);
    tile->SetTile();
  }
}

WaitTile* TileManager::GetEmptyWaitTile() const {
  for (WaitTile* tile : _waitTiles)
    if (!tile->_takenTile) return tile;
  return nullptr;
}

void TileManager::FinishGame() {
  HideWaitTiles();
}

void TileManager::HideWaitTiles() {
  for (WaitTile* tile : _waitTiles) tile->gameObject()->SetActive(false);
}

}  // namespace game
