#include "app/game_app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/storage/key_value_store.h"
#include "game/data/data_manager.h"
#include "game/register_game_types.h"

namespace app {

std::string DefaultResourceRoot() {
#ifdef MS_RESOURCE_DIR
  return MS_RESOURCE_DIR;
#else
  return "Resources";
#endif
}

std::string GeneratedResourceRoot() {
#ifdef MS_GENERATED_RESOURCE_DIR
  return MS_GENERATED_RESOURCE_DIR;
#else
  return {};
#endif
}

GameApp::GameApp(Options options) : _options(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Init(std::ostream& err) {
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();

  const std::filesystem::path root = _options.resources.empty() ? DefaultResourceRoot() : _options.resources;
  if (!std::filesystem::is_directory(root)) {
    err << "merge-suits: resource folder " << root.string() << " does not exist\n";
    return false;
  }
  _resources = std::make_unique<engine::Resources>(root);
  // Sprites and sounds the build generates sit in a second root, searched after the shipped one.
  if (const std::string generated = GeneratedResourceRoot();
      !generated.empty() && std::filesystem::is_directory(generated)) {
    _resources->AddRoot(generated);
  }
  if (!_options.dataDir.empty()) {
    if (!std::filesystem::is_directory(_options.dataDir)) {
      err << "merge-suits: --data: " << _options.dataDir << " is not a folder\n";
      return false;
    }
    // Only the four tables come from there; settings and the scene stay the shipped ones.
    _resources->SetTextDir(_options.dataDir,
                           {"EnemyData", "PieceData", "PickerItemData", "StageEnemyData"});
  }

  _store = std::make_unique<engine::KeyValueStore>();
  const std::filesystem::path prefs =
      _options.prefs.empty() ? engine::KeyValueStore::DefaultPath() : std::filesystem::path(_options.prefs);
  if (const engine::StoreStatus st = _store->Open(prefs); !st.ok) {
    // The damaged file was kept aside; the game goes on with an empty store.
    err << "merge-suits: " << st.message << '\n';
  }

  _audio = std::make_unique<engine::SilentAudioBackend>();
  _audio->SetResources(_resources.get());
  _ads = std::make_unique<engine::LocalAdService>();

  engine::SceneServices services;
  services.resources = _resources.get();
  services.store = _store.get();
  services.audio = _audio.get();
  services.ads = _ads.get();
  services.seed = _options.seed;
  _scene = std::make_unique<engine::Scene>(services);

  const std::filesystem::path scenePath =
      _options.scene.empty() ? root / "Scenes" / "Main.json" : std::filesystem::path(_options.scene);
  const engine::SceneLoadResult loaded = engine::SceneLoader::LoadFile(*_scene, scenePath);
  if (!loaded.ok) {
    for (const auto& e : loaded.errors) err << e << '\n';
    err << "merge-suits: the scene " << scenePath.string() << " did not load\n";
    _scene.reset();
    return false;
  }
  _scene->Build();
  // Broken tables are named up front; the lobby still shows, but no run can start.
  if (const game::DataManager* data = game::DataManager::_instance; data && !data->Loaded()) {
    err << "merge-suits: the data tables did not load; a run cannot start:\n";
    for (const std::string& e : data->LoadErrors()) err << "  " << e << '\n';
  }
  return true;
}

int GameApp::Run(std::ostream& out, std::ostream& err) {
  if (!_options.script.empty()) {
    std::ifstream in(_options.script, std::ios::binary);
    if (!in) {
      err << "merge-suits: cannot read script " << _options.script << '\n';
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const Script script = ParseScript(text.str(), _options.script);
    if (!script.error.empty()) {
      err << script.error << '\n';
      return 2;
    }
    ScriptRunner runner(*this, out, err);
    return runner.Run(script, _options.script);
  }
  const long long frames = _options.frames.value_or(0);
  for (long long i = 0; i < frames; ++i) _scene->Frame(kFrameSeconds);
  return 0;
}

}  // namespace app
