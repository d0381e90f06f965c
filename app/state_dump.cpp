/*
 * Writes the current state of the game as one line of JSON, for tests and scripts to compare as
 * text. DumpState takes the clock, store, log and sounds from the game it is given, while the run,
 * UI, tiles, enemies and wave come from the managers' static instances. Each section copes with a
 * missing manager, giving null or an empty list, so a dump can be taken before the scene is
 * complete.
 */
#include "app/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/play_tile.h"
#include "game/board/tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"

namespace app {

namespace {

using nlohmann::json;

// False both for a missing object and for one hidden by an inactive parent, so the dump does not
// tell the two apart.
bool Shown(const engine::GameObject* o) {
  return o && o->ActiveInHierarchy();
}
bool Shown(const engine::Component* c) {
  return c && c->gameObject()->ActiveInHierarchy();
}
// A missing text gives null, an empty one "".
json TextOf(const engine::Text* t) {
  return t ? json(t->text) : json(nullptr);
}

// Rounded so that dumps compare as text across builds.
json Coord(float v) {
  // Widened to double first, so the result prints short: 0.1f is 0.10000000149 as a double,
  // becomes 100 after rounding and is written as 0.1.
  return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

json DumpRun() {
  const game::PlayInfoManager* p = game::PlayInfoManager::_instance;
  if (!p) return nullptr;
  // Each inner pair starts with a string, which makes the json library build an object from the
  // list and not an array.
  return {{"life", p->_curLife},           {"stage", p->_curStage},    {"gold", p->_curGold},
          {"playSpeed", p->_curPlaySpeed}, {"playing", p->_playing},   {"finish", p->_finish},
          {"paused", p->Paused()},         {"adChance", p->AdChance()}};
}

json DumpUi() {
  const game::UIManager* u = game::UIManager::_instance;
  if (!u) return nullptr;
  // -1 stands for no match and is written as null, so index 0 remains a real answer.
  int speedImage = -1;
  if (u->_playSpeedImage) {
    // The shown speed is found by comparing sprites, not read from the run. There is no break: if
    // one sprite stood at 0 and 2, the answer would be 2.
    for (std::size_t i = 0; i < u->_playSpeedSprites.size(); ++i)
      if (u->_playSpeedSprites[i] == u->_playSpeedImage->sprite) speedImage = static_cast<int>(i);
  }
  return {{"lobby", Shown(u->_topPlayPanel)},
          {"playButton", Shown(u->_playBtn)},
          {"topStageText", TextOf(u->_topPlayText)},
          {"playInfo", Shown(u->_playInfoPanel)},
          {"lifeText", TextOf(u->_lifeValue)},
          {"goldText", TextOf(u->_goldValue)},
          {"countdown", Shown(u->_countPanel)},
          {"countText", TextOf(u->_countText)},
          {"nextStageText", TextOf(u->_nextStagePanel)},
          {"stagePanel", Shown(u->_stagePanel)},
          {"stageTitle", TextOf(u->_stageTitle)},
          {"result", Shown(u->_resultText)},
          {"resultText", TextOf(u->_resultText)},
          {"adOffer", Shown(u->_adChancePanel)},
          {"sellArea", Shown(u->_sellPieceObj)},
          {"shopButton", Shown(u->_showPickerObj)},
          {"speedImage", speedImage < 0 ? json(nullptr) : json(speedImage)}};
}

// `t` must not be null. `type` is passed in because both kinds of tile come here as the base
// class.
json DumpTile(const game::Tile* t, const char* type) {
  const engine::Vec3 p = t->gameObject()->Position();
  return {{"type", type},
          {"x", Coord(p.x)},
          {"y", Coord(p.y)},
          {"shown", t->gameObject()->ActiveInHierarchy()},
          {"taken", t->_takenTile},
          // Pieces are not in this build yet: no tile holds one.
          {"piece", nullptr}};
}

json DumpTiles() {
  // An empty array and not null when there is no manager, so a reader can loop over it either way.
  json tiles = json::array();
  const game::TileManager* m = game::TileManager::_instance;
  if (!m) return tiles;
  // Play tiles come first, then wait tiles, each in its manager's order; a script may pick a tile
  // by its place in this list.
  for (const auto* t : m->_playTiles) tiles.push_back(DumpTile(t, "Play"));
  for (const auto* t : m->_waitTiles) tiles.push_back(DumpTile(t, "Wait"));
  return tiles;
}

// The pool enemies in play, in pool order.
json DumpEnemies() {
  json enemies = json::array();
  const game::EnemyManager* m = game::EnemyManager::_instance;
  if (!m) return enemies;
  for (std::size_t i = 0; i < m->_enemies.size(); ++i) {
    const game::Enemy* e = m->_enemies[i];
    // Enemies resting in the pool are left out, so a place in this list is not the pool index.
    if (!e->_tr->ActiveInHierarchy()) continue;
    const engine::Vec3 p = e->_tr->Position();
    // Only the enemy's data may be missing here. Its health and move managers are read without a
    // test and must be set on every active enemy.
    enemies.push_back({{"idx", e->_enemyData ? json(e->_enemyData->EnemyIdx) : json(nullptr)},
                       {"hp", Coord(e->_healthMgr->_curHp)},
                       {"x", Coord(p.x)},
                       {"y", Coord(p.y)},
                       {"scale", Coord(e->_tr->LocalScale().x)},
                       {"live", e->_healthMgr->_isLive},
                       {"target", e->_moveMgr->_curTargetPointIdx}});
  }
  return enemies;
}

// The count is the manager's own, not the length of the enemies list, so the dump shows both
// figures side by side.
json DumpWave() {
  const game::EnemyManager* m = game::EnemyManager::_instance;
  if (!m) return nullptr;
  return {{"active", m->_activeEnemyCount}, {"respawning", m->Respawning()}};
}

}  // namespace

std::string DumpState(GameApp& game) {
  engine::Scene& scene = game.GetScene();
  // Starts as null and becomes an object at the first key. The library's default object sorts its
  // keys, so the order of the assignments below does not show in the text.
  json d;
  d["frame"] = scene.GetClock().FrameCount();
  d["timeScale"] = scene.GetClock().TimeScale();
  d["run"] = DumpRun();
  d["ui"] = DumpUi();
  const engine::KeyValueStore& store = scene.GetStore();
  // The key is asked for first, so that no stored score gives null and a stored 0 gives 0.
  d["store"] = {
      {"HighestScore", store.HasKey("HighestScore") ? json(store.GetInt("HighestScore")) : json(nullptr)}};
  d["tiles"] = DumpTiles();
  d["enemies"] = DumpEnemies();
  d["wave"] = DumpWave();
  d["log"] = scene.GetLog().Take();
  d["sounds"] = game.GetAudio().TakePlayed();
  // Replace, not throw: a byte that is not UTF-8 must never stop the dump.
  return d.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace app
