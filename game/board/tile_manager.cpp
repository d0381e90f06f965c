/*
 * Resets the tiles for a run, shows and hides the bench, and gives both arrays one common
 * numbering. PlayGame and FinishGame bracket a run; finishing just hides the bench, and the taken
 * flags stay until the next PlayGame.
 */
#include "game/board/tile_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/board/play_tile.h"
#include "game/board/wait_tile.h"

namespace game {

// Each thread has its own instance pointer, so scenes on different threads do not share a manager.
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

int TileManager::TileCount() const {
  return static_cast<int>(_playTiles.size() + _waitTiles.size());
}

// Play tiles take the low numbers: with 20 of them, index 22 is _waitTiles[2]. Changing the array
// sizes or order would therefore renumber tiles in existing saves.
Tile* TileManager::TileAt(int index) const {
  if (index < 0 || index >= TileCount()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (i < _playTiles.size()) return _playTiles[i];
  return _waitTiles[i - _playTiles.size()];
}

int TileManager::IndexOf(const Tile* tile) const {
  for (int i = 0; i < TileCount(); ++i)
    if (TileAt(i) == tile) return i;
  return -1;
}

}  // namespace game
