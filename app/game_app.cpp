#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/windowed_audio_backend.h"
#include "app/windowed_platform.h"
#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/text_file.h"
#ifdef MS_HAVE_OPENAL
#include "engine/audio/openal_audio_backend.h"
#endif
#include "engine/input/camera.h"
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

GameApp::GameApp(Options options) : _options(std::move(options)) {
}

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
    _resources->SetTextDir(_options.dataDir, {"EnemyData", "PieceData", "PickerItemData", "StageEnemyData"});
  }

  _store = std::make_unique<engine::KeyValueStore>();
  const std::filesystem::path prefs =
      _options.prefs.empty() ? engine::KeyValueStore::DefaultPath() : std::filesystem::path(_options.prefs);
  if (const engine::StoreStatus st = _store->Open(prefs); !st.ok) {
    // The damaged file was kept aside; the game goes on with an empty store.
    err << "merge-suits: " << st.message << '\n';
  }

  // The window comes first: without a display nothing else is worth building.
  if (!_options.headless && !OpenWindow(err)) return false;

  _audio = std::make_unique<engine::SilentAudioBackend>();
  _audio->SetResources(_resources.get());
  if (_window && !_options.silent) OpenAudioDevice(err);
  _ads = std::make_unique<engine::LocalAdService>();

  engine::SceneServices services;
  services.resources = _resources.get();
  services.store = _store.get();
  services.audio = _windowAudio ? _windowAudio.get() : _audio.get();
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

bool GameApp::OpenWindow(std::ostream& err) {
  std::string why;
  // Scripts and counted frames run as fast as they can; play is paced to the display.
  const bool interactive = _options.script.empty() && !_options.frames;
  _window = WindowedPlatform::Open(*_resources, interactive, &why);
  if (_window) return true;
  err << "merge-suits: " << why << ".\n"
      << "merge-suits: the windowed game needs a display; run with --headless to play without one\n"
      << "             (or set SDL_VIDEODRIVER=offscreen to draw into memory).\n";
  return false;
}

void GameApp::OpenAudioDevice(std::ostream& err) {
  std::string why = "this build has no OpenAL";
#ifdef MS_HAVE_OPENAL
  _device = engine::OpenAlAudioBackend::Open(&why, _resources.get());
#endif
  if (!_device) {
    err << "merge-suits: no audio device (" << why << "); running silent\n";
    return;
  }
  _windowAudio = std::make_unique<WindowedAudioBackend>(*_device, *_audio);
}

void GameApp::DrawFrame() {
  _window->Draw(*_scene, *_ads);
  _window->Present();
}

void GameApp::StepFrame() {
  if (!_window) {
    _scene->Frame(kFrameSeconds);
    return;
  }
  if (!_window->PumpEvents(*_scene, *_ads, false)) _quit = true;
  _scene->Frame(kFrameSeconds);
  DrawFrame();
}

bool GameApp::Screenshot(const std::string& path, std::string& error) {
  if (!_window) {
    error = "screenshot needs the windowed game; run without --headless";
    return false;
  }
  // What the window shows now: the state after the last frame, drawn again.
  _window->Draw(*_scene, *_ads);
  std::string why;
  const bool ok = _window->SaveScreenshot(path, &why);
  _window->Present();
  if (!ok) error = "screenshot: " + why;
  return ok;
}

int GameApp::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (_window->PumpEvents(*_scene, *_ads, true)) {
    const Clock::time_point now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    _scene->Frame(std::clamp(real, 0.0f, kMaxFrameSeconds));
    DrawFrame();
    // Vsync usually paces the loop; where it does not, sleep off the rest of the frame.
    const int fps = _scene->GetClock().TargetFrameRate() > 0 ? _scene->GetClock().TargetFrameRate() : 60;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point due = now + frame;
    if (due - Clock::now() > std::chrono::milliseconds(2))
      std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
  }
  _quit = true;
  return 0;
}

int GameApp::Run(std::ostream& out, std::ostream& err) {
  if (!_options.script.empty()) {
    std::string text;
    if (const std::string why = engine::ReadTextFile(_options.script, text); !why.empty()) {
      err << "merge-suits: cannot read script " << why << '\n';
      return 2;
    }
    const Script script = ParseScript(text, _options.script);
    if (!script.error.empty()) {
      err << script.error << '\n';
      return 2;
    }
    ScriptRunner runner(*this, out, err);
    return runner.Run(script, _options.script);
  }
  if (_window && !_options.frames) return RunWindowed();
  const long long frames = _options.frames.value_or(0);
  for (long long i = 0; i < frames && !_quit; ++i) StepFrame();
  return 0;
}

}  // namespace app
