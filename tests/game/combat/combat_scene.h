#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/board/play_tile.h"
#include "game/board/wait_tile.h"
#include "game/combat/apply.h"
#include "game/combat/apply_damage.h"
#include "game/combat/apply_multi.h"
#include "game/combat/call_object.h"
#include "game/combat/call_object_manager.h"
#include "game/combat/piece_attack_manager.h"
#include "game/effects/effect_anim.h"
#include "game/effects/effect_manager.h"
#include "game/effects/effect_particle.h"
#include "game/effects/effect_sound.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_scene.h"
#include "game/pieces/piece.h"
#include "game/sound/sound.h"

namespace game::combattest {

// A step that records every call with the game time it came at.
class RecordingStep : public Apply {
 public:
  std::vector<Enemy*> enemies;  // one per call with an enemy
  std::vector<double> times;    // one per call with an enemy
  int plainCalls = 0;
  int restores = 0;

  void OnApply() override { ++plainCalls; }
  void OnApply(Enemy* e) override {
    enemies.push_back(e);
    times.push_back(GetScene().GetClock().Time());
  }
  void Restore() override { ++restores; }
};

// Kinds that stand still where they are put, with plenty of hit points.
inline std::vector<EnemyData> StillKinds() {
  return {{"E001", "Coal", 100.0, 0.0, "0", 1.0},
          {"E002", "Topaz", 100.0, 0.0, "0", 1.0},
          {"E005", "CoalCluster", 100.0, 0.0, "E001/E001", 1.0}};
}

struct PieceRig {
  Piece* piece = nullptr;
  PieceAttackManager* attack = nullptr;
  RecordingStep* root = nullptr;  // the attack's root step unless a test sets another
  engine::AudioSource* sound = nullptr;
};

struct ShotRig {
  CallObject* shot = nullptr;
  RecordingStep* record = nullptr;
};

struct CombatSceneConfig {
  int poolSize = 8;
  float range = 3.0f;
  // Further objects, added before the scene is built.
  std::function<void(engine::Scene&)> addObjects;
};

// The enemy scene, plus two play tiles at (0, 0) and (20, 0) and a wait tile at (0, -20); two pieces,
// each with an attack child (a range trigger, the manager, a recording root step and an attack
// sound); two projectiles named "Shot" (speed 5, 0.2 s linger; they damage and record); and an effect
// catalogue with one "Burst" (1 s), two "Pop" (0.5 s, sound "Click") and one particle effect "Spark".
class CombatScene {
 public:
  explicit CombatScene(CombatSceneConfig config = {}) : _config(std::move(config)), world(EnemyConfig()) {
    for (PieceRig& p : pieces) p.attack->_apply = p.root;
  }

  [[nodiscard]] engine::Scene& Scene() { return world.scene; }
  void Frames(int n, float dt = kFrame) { world.Frames(n, dt); }
  [[nodiscard]] double Time() { return world.Time(); }

  // A still enemy of `kind` at `at`; contacts see it from the next frame.
  Enemy* SpawnAt(std::string_view kind, engine::Vec3 at) {
    Enemy* e = world.Spawn(kind);
    if (e) e->_tr->SetPosition(at);
    return e;
  }
  // Places piece `i` on `tile` and starts its stage.
  void StartOn(std::size_t i, Tile* tile) {
    pieces[i].piece->CreatePiece(tile);
    pieces[i].piece->StartStage();
  }

  CombatSceneConfig _config;
  std::vector<Tile*> playTiles;
  Tile* waitTile = nullptr;
  std::vector<PieceRig> pieces;
  std::vector<ShotRig> shots;
  EffectManager* effects = nullptr;
  std::vector<EffectAnim*> anims;  // Burst, Pop, Pop
  EffectParticle* spark = nullptr;
  enemytest::EnemyScene world;

 private:
  enemytest::EnemySceneConfig EnemyConfig() {
    enemytest::EnemySceneConfig c;
    c.poolSize = _config.poolSize;
    c.kinds = StillKinds();
    c.addObjects = [this](engine::Scene& s) { AddObjects(s); };
    return c;
  }

  void AddObjects(engine::Scene& s) {
    engine::GameObject* board = s.CreateObject("Board");
    const engine::Vec3 playAt[] = {{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* t = s.CreateObject("Play" + std::to_string(i), board);
      t->SetPosition(playAt[i]);
      playTiles.push_back(t->AddComponent<PlayTile>());
    }
    engine::GameObject* wait = s.CreateObject("Wait", board);
    wait->SetPosition({0.0f, -20.0f, 0.0f});
    waitTile = wait->AddComponent<WaitTile>();
    waitTile->_tileType = TileType::Wait;

    for (int i = 0; i < 2; ++i) {
      PieceRig rig;
      engine::GameObject* p = s.CreateObject("Piece" + std::to_string(i));
      rig.piece = p->AddComponent<Piece>();
      engine::GameObject* a = s.CreateObject("Attack", p);
      auto* range = a->AddComponent<engine::CircleCollider2D>();
      range->isTrigger = true;
      range->radius = _config.range;
      rig.attack = a->AddComponent<PieceAttackManager>();
      rig.attack->_attackSpeed = 0.5f;
      rig.attack->_damage = 10.0f;
      rig.root = a->AddComponent<RecordingStep>();
      auto* soundEffect = a->AddComponent<EffectSound>();
      engine::GameObject* so = s.CreateObject("AttackSound", a);
      rig.sound = so->AddComponent<engine::AudioSource>();
      rig.sound->clip = "Sounds/Hit" + std::to_string(i);
      rig.sound->clipLength = 0.1f;
      soundEffect->_sound = so->AddComponent<Sound>();
      pieces.push_back(rig);
    }

    engine::GameObject* pool = s.CreateObject("Projectiles");
    pool->AddComponent<CallObjectManager>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* o = s.CreateObject("Shot" + std::to_string(i), pool);
      ShotRig rig;
      rig.shot = o->AddComponent<CallObject>();
      rig.shot->_callObjectName = "Shot";
      rig.shot->_speed = 5.0f;
      rig.shot->_inactiveTimer = 0.2f;
      auto* multi = o->AddComponent<ApplyMulti>();
      rig.record = o->AddComponent<RecordingStep>();
      multi->_applys = {o->AddComponent<ApplyDamage>(), rig.record};
      rig.shot->_apply = multi;
      shots.push_back(rig);
    }

    engine::GameObject* catalogue = s.CreateObject("Effects");
    effects = catalogue->AddComponent<EffectManager>();
    const struct {
      const char* name;
      float timer;
      const char* sound;
    } animations[] = {{"Burst", 1.0f, ""}, {"Pop", 0.5f, "Click"}, {"Pop", 0.5f, "Click"}};
    for (const auto& a : animations) {
      engine::GameObject* o = s.CreateObject(a.name, catalogue);
      o->AddComponent<engine::Animator>()->_clipLength = a.timer;
      auto* anim = o->AddComponent<EffectAnim>();
      anim->_effectName = a.name;
      anim->_timer = a.timer;
      anim->_sound = a.sound;
      anims.push_back(anim);
    }
    engine::GameObject* sparkObj = s.CreateObject("Spark", catalogue);
    sparkObj->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
    spark = sparkObj->AddComponent<EffectParticle>();
    spark->_effectName = "Spark";
    // The catalogue's sound.
    engine::GameObject* sounds = s.Find("/Sounds");
    engine::GameObject* click = s.CreateObject("Click", sounds);
    click->AddComponent<engine::AudioSource>()->clip = "Sounds/Click";
    click->AddComponent<Sound>()->_name = "Click";

    if (_config.addObjects) _config.addObjects(s);
  }
};

}  // namespace game::combattest
