#include "app/platform/browser_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "engine/storage/key_value_store.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/data_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"

namespace app {

namespace {

// Lives as long as the page: the browser calls the frames after Start has returned.
std::unique_ptr<GameApp> g_game;
bool g_firstFrameDrawn = false;
// The frames played since the page started and the milliseconds they spent in the rules and in
// the drawing, for the page's measurement (ms_frame_cost).
double g_frameCost[3] = {0.0, 0.0, 0.0};

// The phone's vibration, where the browser has it (navigator.vibrate); elsewhere it does nothing.
void Vibrate(int milliseconds) {
  (void)emscripten_vibrate(milliseconds);
}

void Frame() {
  if (!g_game) return;
  // The first animation frame begins: the measurement tells its drawing from the wait for it.
  // The first frame waits for the atlas pages the browser is decoding (at most a moment): drawn
  // from them, it need not decode the files itself.
  if (!g_firstFrameDrawn && EM_ASM_INT({ return Module.msAtlasWaiting && Module.msAtlasWaiting() ? 1 : 0; }))
    return;
  if (!g_firstFrameDrawn) EM_ASM({ performance.mark('ms-frame'); });
  // A page is not quit from inside (the tab closes), so the frame's answer is not needed.
  (void)g_game->PlayFrame();
  const GameApp::FrameCost cost = g_game->LastFrameCost();
  g_frameCost[0] += 1.0;
  g_frameCost[1] += 1000.0 * cost.rules;
  g_frameCost[2] += 1000.0 * cost.drawing;
  if (!g_firstFrameDrawn) {
    g_firstFrameDrawn = true;
    g_game->FirstFrameDrawn();
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

// Copies the stored values from the page's memory file system to its IndexedDB. A failure is
// reported on the console and the game goes on with the copy it has in memory.
void SyncStorage() {
  EM_ASM({
    if (!Module.persistentStorage) return;
    FS.syncfs(
        false, function(err) {
          if (err) console.warn('merge-suits: the browser did not keep the stored values:', err);
        });
  });
}

}  // namespace

int BrowserLoop::Start(Options options) {
  // The loop exists before the window: the renderer sets the loop's timing as it starts.
  emscripten_set_main_loop(Frame, 0, 0);
  g_game = std::make_unique<GameApp>(std::move(options));
  if (!g_game->Init(std::cerr)) {
    g_game.reset();
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onStartFailed) Module.onStartFailed();
    });
    return 1;
  }
  // The game is set up (its scene built); the first frame is drawn at the next animation frame.
  EM_ASM({ performance.mark('ms-game'); });
  g_game->GetStore().SetWriteListener(SyncStorage);
  g_game->GetScene().GetHaptics().SetDevice(Vibrate);
  return 0;
}

}  // namespace app

// The page's view of the game for its tests: the driver's `dump` of the current state.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_state() {
  static std::string text;
  text = app::g_game ? app::DumpState(*app::g_game) : std::string("null");
  return text.c_str();
}

// For the page's frame-time measurement: brings up to `n` more pool enemies of the first enemy
// kind into the stage at the spawn point, as the wave would; answers how many are now in play.
extern "C" EMSCRIPTEN_KEEPALIVE int ms_spawn_enemies(int n) {
  game::EnemyManager* m = game::EnemyManager::_instance;
  const game::DataManager* data = game::DataManager::_instance;
  if (!app::g_game || !m || !data || data->_enemyDataList.empty() || !m->_spawnTr) return 0;
  for (int i = 0; i < n; ++i) m->SpawnEnemy(m->_spawnTr, data->_enemyDataList.front().EnemyIdx);
  return m->_activeEnemyCount;
}

// For the page's frame-time measurement: puts a piece on every free board tile, of the kinds in
// turn, as the shop and a drag would; answers how many board tiles now hold a piece.
extern "C" EMSCRIPTEN_KEEPALIVE int ms_fill_board() {
  game::PieceManager* pieces = game::PieceManager::_instance;
  game::TileManager* tiles = game::TileManager::_instance;
  const game::DataManager* data = game::DataManager::_instance;
  if (!app::g_game || !pieces || !tiles || !data || data->_pieceDataList.empty()) return 0;
  const auto& kinds = data->_pieceDataList;
  std::size_t k = 0;
  int filled = 0;
  for (game::PlayTile* t : tiles->_playTiles) {
    if (t->PieceOnTile() == nullptr) {
      game::WaitTile* bench = tiles->GetEmptyWaitTile();
      if (bench == nullptr) break;
      game::Piece* p = pieces->CreatePiece(bench, kinds[k++ % kinds.size()].PieceIdx);
      if (p == nullptr) break;
      p->LocatePiece(t);
    }
    if (t->PieceOnTile() != nullptr) ++filled;
  }
  return filled;
}

// For the page's measurement: 0 the frames played so far, 1 and 2 the milliseconds they spent in
// the rules (events included) and in the drawing.
extern "C" EMSCRIPTEN_KEEPALIVE double ms_frame_cost(int which) {
  return which >= 0 && which < 3 ? app::g_frameCost[which] : 0.0;
}
