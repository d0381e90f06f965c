#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

class PlayTile;
class Tile;
class WaitTile;

// Owns the board's play tiles and the bench. Both arrays are set in the scene and never change;
// the order of `_waitTiles` is the order in which bought pieces fill the bench.
class TileManager : public engine::Component {
 public:
  static thread_local TileManager* _instance;

  std::vector<PlayTile*> _playTiles;
  std::vector<WaitTile*> _waitTiles;

  // Registers the instance and hides the bench until the first run.
  void Awake() override;

  // Frees every tile and shows the bench.
  void PlayGame();
  // The first free bench tile in array order, shown or not; null when the bench is full.
  [[nodiscard]] WaitTile* GetEmptyWaitTile() const;
  // Hides the bench; play tiles are never hidden.
  void FinishGame();

  // Every tile numbered once: the play tiles, then the wait tiles, in array order (how saves and
  // dumps name a tile).
  [[nodiscard]] int TileCount() const;
  // The tile of that number, or null.
  [[nodiscard]] Tile* TileAt(int index) const;
  // The number of `tile`, or -1 when it is none of ours.
  [[nodiscard]] int IndexOf(const Tile* tile) const;

 private:
  void HideWaitTiles();
};

}  // namespace game
