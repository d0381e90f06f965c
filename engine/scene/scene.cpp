#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/ads/ad_service.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"

namespace engine {

Scene::Scene(SceneServices services)
    : _services(services),
      _random(services.seed),
      _physics(std::make_unique<PhysicsWorld>()),
      _input(std::make_unique<Input>()),
      _camera(std::make_unique<Camera>()),
      _ui(std::make_unique<UISystem>()) {
  if (!_services.store) {
    _ownStore = std::make_unique<KeyValueStore>();
    _services.store = _ownStore.get();
  }
  if (!_services.audio) {
    _ownAudio = std::make_unique<SilentAudioBackend>();
    _services.audio = _ownAudio.get();
  }
  _scheduler.Reserve(256);
}

Scene::~Scene() {
  for (auto it = _atDestroy.rbegin(); it != _atDestroy.rend(); ++it) (*it)();
  // Routines go first: their frames may point at components.
  _scheduler.Clear();
  // The colliders let go of the world at once rather than one by one as their objects go.
  _physics->DetachAll();
  _roots.clear();
  _objects.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = _objects.back().get();
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
    o->_activeInHierarchy = parent->_activeInHierarchy && o->_activeSelf;
  } else {
    _roots.push_back(o);
  }
  return o;
}

void Scene::RemoveRoot(GameObject* o) {
  _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* r : _roots) {
    if (r->Name() != head) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::Build() {
  SetUpCreatedSince(0);
  _built = true;
}

void Scene::SetUpCreatedSince(std::size_t firstObject) {
  // Awake may create objects (a pool copying its template); those are set up by the same walk.
  std::size_t i = firstObject;
  for (; i < _objects.size(); ++i) {
    GameObject* o = _objects[i].get();
    if (o->_awoken) continue;
    o->_awoken = true;
    for (std::size_t k = 0; k < o->_components.size(); ++k) o->_components[k]->Awake();
  }
  for (std::size_t k = firstObject; k < _objects.size(); ++k) {
    GameObject* o = _objects[k].get();
    if (o->_started) continue;
    o->_started = true;
    for (std::size_t c = 0; c < o->_components.size(); ++c) o->_components[c]->Start();
  }
}

GameObject* Scene::Instantiate(std::string_view prefab, GameObject* parent) {
  if (!_prefabs) return nullptr;
  return _prefabs->Instantiate(*this, prefab, parent);
}

void Scene::SetPrefabSource(std::unique_ptr<PrefabSource> source) {
  _prefabs = std::move(source);
}

void Scene::Frame(float realDelta) {
  // Routines started by pointer handlers or the advertising service's events belong to this
  // frame: their waits count from the clock time this frame reaches, not the last one's.
  _scheduler.BeginFrame();
  _input->BeginFrame();
  _ui->Dispatch(*this);
  if (_services.ads) _services.ads->Pump(realDelta);
  _clock.Advance(realDelta);
  _scheduler.ClockAdvanced();
  _physics->Step();
  _scheduler.Tick();
  _services.audio->Update(realDelta);
}

}  // namespace engine
