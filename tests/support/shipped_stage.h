#pragma once

// The shipped game in a stage with a full pool of enemies walking the shipped path, for the
// frame benchmark and the allocation test. Header-only: it needs the app library, which the
// engine-level support library does not link.

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"

namespace testsupport {

inline std::filesystem::path ScratchPrefs(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("ms-") + name + ".kv");
}

// Boots the shipped tables and scene up to the lobby; headless, or `drawn` in a window (under
// SDL's offscreen driver, not paced to a display).
inline std::unique_ptr<app::GameApp> BootShippedGame(const char* prefsName, bool drawn = false) {
  app::Options options;
  options.headless = !drawn;
  if (drawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    options.silent = true;
    options.frames = 0;
  }
  options.prefs = ScratchPrefs(prefsName).string();
  std::filesystem::remove(options.prefs);
  // A run saved by an earlier boot would have Play ask before it starts over it.
  std::filesystem::remove(std::filesystem::path(options.prefs).replace_extension(".run.json"));
  auto game = std::make_unique<app::GameApp>(options);
  std::ostringstream err;
  const bool ok = game->Init(err);
  assert(ok && "the shipped game must boot");
  (void)ok;
  return game;
}

// Puts every pool enemy of kind E001 on the path of a running stage (spawning those not in play),
// spread evenly along it and slow enough that none arrives within `frames` frames.
inline void SpreadPoolAlongThePath(long frames) {
  game::EnemyManager* manager = game::EnemyManager::_instance;
  const auto& points = manager->_pointsTr;
  // Path length from the spawn point through every waypoint.
  engine::Vec3 at = manager->_spawnTr->Position();
  float length = 0.0f;
  for (const engine::GameObject* p : points) {
    length += std::sqrt((p->Position() - at).SqrMagnitude());
    at = p->Position();
  }
  auto* kind = const_cast<game::EnemyData*>(game::DataManager::_instance->GetEnemyData("E001"));
  kind->Speed = static_cast<double>(length) * 0.05 / (static_cast<double>(frames) / 60.0);

  const std::size_t pool = manager->_enemies.size();
  for (std::size_t i = 0; i < pool; ++i) {
    game::Enemy* e = manager->_enemies[i];
    if (!e->_tr->ActiveSelf()) manager->SpawnEnemy(manager->_spawnTr, "E001");
    // Walk the path to 90 % of its length at fraction i / pool.
    float left = length * 0.9f * static_cast<float>(i) / static_cast<float>(pool);
    engine::Vec3 from = manager->_spawnTr->Position();
    int target = 0;
    while (target + 1 < static_cast<int>(points.size())) {
      const engine::Vec3 to = points[target]->Position();
      const float leg = std::sqrt((to - from).SqrMagnitude());
      if (left <= leg) break;
      left -= leg;
      from = to;
      ++target;
    }
    const engine::Vec3 to = points[target]->Position();
    const float leg = std::sqrt((to - from).SqrMagnitude());
    e->_tr->SetPosition(from + (to - from) * (leg > 0.0f ? left / leg : 0.0f));
    e->_moveMgr->_curTargetPointIdx = target;
  }
}

// Starts a run and its first stage, then puts every pool enemy on the path (above).
inline void FillThePath(app::GameApp& game, long frames) {
  engine::Scene& scene = game.GetScene();
  game::InGameManager::_instance->OnClickedPlayBtn();
  game::UIManager::_instance->OnClickedSkipCount();
  SpreadPoolAlongThePath(frames);
  // Let contacts, routines and pools settle to their working size.
  for (int i = 0; i < 120; ++i) scene.Frame(app::GameApp::kFrameSeconds);
}

}  // namespace testsupport
