#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/haptics/haptics.h"
#include "engine/render/sprite_palette.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Input;
class Camera;
class UISystem;
class Resources;
class KeyValueStore;
class AudioBackend;
class AdService;
class PrefabSource;

// Platform services a scene uses but does not own. Any left null is replaced by a default the
// scene owns: no resources, an in-memory store, a silent audio backend, no advertising.
struct SceneServices {
  Resources* resources = nullptr;
  KeyValueStore* store = nullptr;
  AudioBackend* audio = nullptr;
  AdService* ads = nullptr;
  std::uint64_t seed = 1;
  // Something draws this scene every frame (the window). Headless runs leave it false, so that
  // behaviours that only change how things look can skip their work.
  bool drawn = false;
};

// Owns every object of one scene and runs each frame in this fixed order:
//   1. input and UI pointer events,
//   2. the advertising service's queued events,
//   3. time (the clock advances by the frame's scaled time; fixed 1/60 s headless),
//   4. the collision step and its trigger events,
//   5. timed routines,
//   6. audio.
// A routine started during a frame, from wherever (a pointer handler before the clock moves, a
// contact, another routine), first resumes in the next frame and counts its waits from the time
// this frame reached.
class Scene {
 public:
  explicit Scene(SceneServices services = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // Objects. Pointers stay valid for the life of the scene.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  [[nodiscard]] const std::vector<GameObject*>& Roots() const { return _roots; }
  [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }
  [[nodiscard]] GameObject* ObjectAt(std::size_t i) const { return _objects[i].get(); }
  // "/Root/Child"; nullptr when missing.
  [[nodiscard]] GameObject* Find(std::string_view path) const;

  // Calls Awake on every object not yet awoken, in creation order, then Start on each.
  void Build();
  [[nodiscard]] bool Built() const { return _built; }
  // Sets up objects created after Build (instantiated prefabs): Awake, then Start.
  void SetUpCreatedSince(std::size_t firstObject);

  // Builds a prefab of the scene's library; nullptr when the name is unknown.
  GameObject* Instantiate(std::string_view prefab, GameObject* parent = nullptr);
  void SetPrefabSource(std::unique_ptr<PrefabSource> source);
  [[nodiscard]] PrefabSource* GetPrefabSource() const { return _prefabs.get(); }

  // One frame of `realDelta` seconds.
  void Frame(float realDelta);

  // Run when the scene is destroyed, last registered first (scene-wide instances clear here).
  void AtDestroy(std::function<void()> fn) { _atDestroy.push_back(std::move(fn)); }

  [[nodiscard]] Clock& GetClock() { return _clock; }
  [[nodiscard]] const Clock& GetClock() const { return _clock; }
  [[nodiscard]] Scheduler& GetScheduler() { return _scheduler; }
  [[nodiscard]] const Scheduler& GetScheduler() const { return _scheduler; }
  [[nodiscard]] PhysicsWorld& GetPhysics() { return *_physics; }
  [[nodiscard]] Input& GetInput() { return *_input; }
  [[nodiscard]] Camera& GetCamera() { return *_camera; }
  [[nodiscard]] UISystem& GetUI() { return *_ui; }
  [[nodiscard]] Random& GetRandom() { return _random; }
  [[nodiscard]] Log& GetLog() { return _log; }
  [[nodiscard]] Resources* GetResources() const { return _services.resources; }
  [[nodiscard]] KeyValueStore& GetStore() { return *_services.store; }
  [[nodiscard]] AudioBackend& GetAudio() { return *_services.audio; }
  [[nodiscard]] AdService* GetAds() const { return _services.ads; }
  [[nodiscard]] bool Drawn() const { return _services.drawn; }
  [[nodiscard]] Haptics& GetHaptics() { return _haptics; }
  // How the drawing recolours sprites (the colour-blind palette); empty draws the art as it is.
  [[nodiscard]] SpritePalette& GetPalette() { return _palette; }
  [[nodiscard]] const SpritePalette& GetPalette() const { return _palette; }

 private:
  friend class GameObject;
  void AddRoot(GameObject* o) { _roots.push_back(o); }
  void RemoveRoot(GameObject* o);

  SceneServices _services;
  Clock _clock;
  Scheduler _scheduler{_clock};
  Random _random;
  Log _log;
  Haptics _haptics;
  SpritePalette _palette;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<Input> _input;
  std::unique_ptr<Camera> _camera;
  std::unique_ptr<UISystem> _ui;
  std::unique_ptr<KeyValueStore> _ownStore;
  std::unique_ptr<AudioBackend> _ownAudio;
  std::unique_ptr<PrefabSource> _prefabs;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<GameObject*> _roots;
  std::vector<std::function<void()>> _atDestroy;
  std::uint64_t _transformEpoch = 0;  // the last world version handed to an object
  bool _built = false;
};

// Builds named prefabs into a scene; the scene loader provides one.
class PrefabSource {
 public:
  virtual ~PrefabSource() = default;
  virtual GameObject* Instantiate(Scene& scene, std::string_view name, GameObject* parent) = 0;
  [[nodiscard]] virtual bool Has(std::string_view name) const = 0;
};

}  // namespace engine
