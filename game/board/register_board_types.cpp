#include "game/board/register_board_types.h"

#include "engine/scene/type_registry.h"
#include "game/board/play_tile.h"
#include "game/board/tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"

namespace game {

namespace {
// The tile's reference fields are filled in Awake and by the pieces; only its state is scene data.
template <class T>
void AddTile(engine::TypeRegistry& r, const char* name) {
  r.Add<T>(name)
      .template Field<TileType>("_tileType", &T::_tileType)
      .template Field<bool>("_takenTile", &T::_takenTile);
}
}  // namespace

void RegisterBoardTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.AddEnum<TileType>({{"Play", TileType::Play}, {"Wait", TileType::Wait}});
  AddTile<Tile>(r, "Tile");
  AddTile<PlayTile>(r, "PlayTile");
  AddTile<WaitTile>(r, "WaitTile");
  r.Add<TileManager>("TileManager")
      .Field("_playTiles", &TileManager::_playTiles)
      .Required()
      .Field("_waitTiles", &TileManager::_waitTiles)
      .Required();
}

}  // namespace game
