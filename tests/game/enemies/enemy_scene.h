#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/combat/apply.h"
#include "game/data/data_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/sound/sound.h"
#include "game/sound/sound_manager.h"
#include "support/frame.h"

namespace game::enemytest {

// A step that remembers how it was called, and what the wave looked like at that moment.
class RecordingApply : public Apply {
 public:
  using Apply::OnApply;
  int plainCalls = 0;
  int enemyCalls = 0;
  Enemy* lastEnemy = nullptr;
  bool enemyActiveAtCall = false;
  int countAtCall = -1;

  void OnApply() override { ++plainCalls; }
  void OnApply(Enemy* e) override {
    ++enemyCalls;
    lastEnemy = e;
    enemyActiveAtCall = e->_tr->ActiveSelf();
    countAtCall = EnemyManager::_instance->_activeEnemyCount;
  }
};

// Kinds used across the enemy tests: plain ones, and two that split.
inline std::vector<EnemyData> DefaultKinds() {
  return {
      {"E001", "Coal", 10.0, 2.0, "0", 1.5},
      {"E002", "Topaz", 20.0, 1.0, "0", 1.0},
      {"E003", "Ruby", 30.0, 1.0, "0", 0.8},
      {"E005", "CoalCluster", 10.0, 1.0, "E002/E002", 1.1},
      {"E006", "GemCluster", 10.0, 1.0, "E002/E003", 1.2},
      {"E007", "Odd", 10.0, 1.0, "E002", 1.0},
  };
}

struct EnemySceneConfig {
  int poolSize = 4;
  engine::Vec3 spawn{0.0f, 0.0f, 0.0f};
  // Far enough by default that nobody arrives during a test that does not ask for it.
  std::vector<engine::Vec3> points{{1000.0f, 0.0f, 0.0f}};
  std::vector<EnemyData> kinds = DefaultKinds();
  std::vector<StageEnemyData> stages{{1, "E001/E001/E001", 1.5, 5}, {2, "E002", 1.0, 6}, {3, "E002", 1.0, 7}};
  int lives = 10;
  // Adds further objects to the scene before it is built (pieces, pools, catalogues).
  std::function<void(engine::Scene&)> addObjects;
};

// A tiny scene: the data and run managers, the wave manager with its spawn point, path and pool, and
// the "SpendLife" sound. Each pool enemy carries its companions on its own object, a sprite, a trigger
// collider, and two recording steps (arrival, destroy).
class EnemyScene {
 public:
  explicit EnemyScene(const EnemySceneConfig& config = {}) : scene(Services()) {
    engine::GameObject* managers = scene.CreateObject("Managers");
    data = managers->AddComponent<DataManager>();
    play = managers->AddComponent<PlayInfoManager>();
    engine::GameObject* sounds = scene.CreateObject("Sounds");
    sounds->AddComponent<SoundManager>();
    engine::GameObject* spendLife = scene.CreateObject("SpendLife", sounds);
    spendLife->AddComponent<engine::AudioSource>();
    spendLife->AddComponent<Sound>()->_name = "SpendLife";

    engine::GameObject* root = scene.CreateObject("Enemies");
    manager = root->AddComponent<EnemyManager>();
    manager->_spawnTr = scene.CreateObject("SpawnPoint", root);
    manager->_spawnTr->SetPosition(config.spawn);
    for (std::size_t i = 0; i < config.points.size(); ++i) {
      engine::GameObject* p = scene.CreateObject("Point" + std::to_string(i), root);
      p->SetPosition(config.points[i]);
      manager->_pointsTr.push_back(p);
    }
    for (int i = 0; i < config.poolSize; ++i) {
      engine::GameObject* o = scene.CreateObject("Enemy" + std::to_string(i), root);
      o->SetTag("Enemy");
      o->SetLayer(8);
      auto* e = o->AddComponent<Enemy>();
      o->AddComponent<EnemyHealthManager>();
      o->AddComponent<EnemyMoveManager>();
      o->AddComponent<engine::SpriteRenderer>();
      o->AddComponent<EnemyAnimManager>();
      auto* collider = o->AddComponent<engine::CircleCollider2D>();
      collider->isTrigger = true;
      collider->radius = 0.4f;
      auto* arrival = o->AddComponent<RecordingApply>();
      auto* destroy = o->AddComponent<RecordingApply>();
      e->_applyEffectWhenArrived = arrival;
      e->_applywhenDestroy = destroy;
      manager->_enemies.push_back(e);
      arrivalSteps.push_back(arrival);
      destroySteps.push_back(destroy);
    }
    if (config.addObjects) config.addObjects(scene);
    scene.Build();
    // No resources in this scene: the tables are filled here instead of loaded.
    data->_enemyDataList = config.kinds;
    data->_stageEnemyDataList = config.stages;
    play->_curLife = config.lives;
    play->_curStage = 1;
    audio.TakePlayed();
  }

  [[nodiscard]] Enemy* At(std::size_t i) const { return manager->_enemies[i]; }
  [[nodiscard]] int ActiveCount() const {
    int n = 0;
    for (Enemy* e : manager->_enemies) n += e->_tr->ActiveSelf() ? 1 : 0;
    return n;
  }
  [[nodiscard]] double Time() { return scene.GetClock().Time(); }

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }
  // Runs frames until `done` holds after one; false when it never did within `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000, float dt = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
      scene.Frame(dt);
      if (done()) return true;
    }
    return false;
  }
  // Spawns one enemy of `kind` at the spawn point from the pool, as the wave does; the enemy spawned,
  // or nullptr when none was. Spawned between frames, it takes its first step in the next frame.
  Enemy* Spawn(std::string_view kind) {
    Enemy* free = nullptr;
    for (Enemy* e : manager->_enemies) {
      if (!e->_tr->ActiveSelf()) {
        free = e;
        break;
      }
    }
    manager->SpawnEnemy(manager->_spawnTr, kind);
    return free && free->_tr->ActiveSelf() ? free : nullptr;
  }

  engine::SilentAudioBackend audio;
  engine::Scene scene;
  DataManager* data = nullptr;
  PlayInfoManager* play = nullptr;
  EnemyManager* manager = nullptr;
  std::vector<RecordingApply*> arrivalSteps;
  std::vector<RecordingApply*> destroySteps;

 private:
  engine::SceneServices Services() {
    engine::SceneServices s;
    s.audio = &audio;
    return s;
  }
};

}  // namespace game::enemytest
