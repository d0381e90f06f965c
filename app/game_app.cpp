#include "app/game_app.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/driver/script.h"
#include "app/driver/script_recorder.h"
#include "app/driver/script_runner.h"
#include "app/platform/windowed_audio_backend.h"
#include "app/platform/windowed_platform.h"
#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/safe_text.h"
#include "engine/core/text_file.h"
#ifdef MS_HAVE_OPENAL
#include "engine/audio/openal_audio_backend.h"
#endif
#include "engine/input/camera.h"
#include "engine/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/data/data_manager.h"
#include "game/flow/guide_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/mode_manager.h"
#include "game/flow/settings_manager.h"
#include "game/register_game_types.h"
#include "game/text/language.h"
#include "game/text/strings.h"
#include "game/text/strings_table.h"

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

namespace {

// Why `dir` cannot be read as a folder, naming it; empty when it can. Never throws: a name too long
// or a loop of links is outside input like any other bad path.
std::string FolderProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(dir, ec);
  const std::string name = engine::QuoteText(dir.string(), 200);
  if (st.type() == std::filesystem::file_type::not_found) return name + " does not exist";
  if (ec) return name + " cannot be read (" + ec.message() + ")";
  if (st.type() != std::filesystem::file_type::directory) return name + " is not a folder";
  return {};
}

}  // namespace

GameApp::GameApp(Options options) : _options(std::move(options)) {
}

GameApp::~GameApp() {
  if (_strings && game::Strings::Table() == _strings.get()) game::Strings::UseTable(_previousStrings);
}

void RegisterAllTypes() {
  // The registry is shared by every scene of the process: filled once, read-only afterwards.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
  });
}

bool GameApp::ReadScript(std::ostream& err) {
  // Only a regular file of bounded size: a device or a folder named by mistake is refused.
  std::string text;
  if (const std::string why = engine::ReadTextFile(_options.script, text); !why.empty()) {
    err << "merge-suits: cannot read script " << why << '\n';
    return false;
  }
  _script = std::make_unique<Script>(ParseScript(text, _options.script));
  if (!_script->error.empty()) {
    err << _script->error << '\n';
    return false;
  }
  // A recorded run names its seed and tables; the command line still wins where it gives them.
  if (_script->hasSeed && !_options.seedGiven) _options.seed = _script->seed;
  if (!_script->dataDir.empty() && _options.dataDir.empty()) {
    _options.dataDir = _script->dataDir;
    _dataFrom = _options.script + ": data";
  }
  if (!_script->mode.empty() && _options.mode.empty()) _options.mode = _script->mode;
  // A recording (its header names the seed) made before the modes, or of a campaign run, plays the
  // campaign whatever the prefs have chosen since.
  if (_script->hasSeed && _options.mode.empty()) _options.mode = "normal";
  if (!_script->date.empty() && _options.date.empty()) _options.date = _script->date;
  return true;
}

namespace {

// In the page, a performance mark ("ms-" and `what`) where the start has got to, for the
// measurement of where the first frame's time goes; nothing natively.
void MarkStart([[maybe_unused]] const char* what) {
#ifdef __EMSCRIPTEN__
  EM_ASM({ performance.mark("ms-" + UTF8ToString($0)); }, what);
#endif
}

// In the page, the browser starts decoding each atlas page off the main thread (web/pre.js), for
// the first frame to draw from; the paths are the ones the drawing will ask for.
void DecodeAtlasInBrowser([[maybe_unused]] const engine::Resources& resources) {
#ifdef __EMSCRIPTEN__
  if (!resources.Atlas()) return;
  for (const std::string& page : resources.Atlas()->Pages())
    if (const auto path = resources.Find(page, "png"))
      EM_ASM(
          {
            if (Module.msDecodeAtlasPage) Module.msDecodeAtlasPage(UTF8ToString($0));
          },
          path->c_str());
#endif
}

}  // namespace

bool GameApp::Init(std::ostream& err) {
  if (!_options.script.empty() && !ReadScript(err)) {
    _scriptFailed = true;
    return false;
  }

  const std::filesystem::path root = _options.resources.empty() ? DefaultResourceRoot() : _options.resources;
  if (const std::string why = FolderProblem(root); !why.empty()) {
    err << "merge-suits: resource folder " << why << '\n';
    return false;
  }
  _resources = std::make_unique<engine::Resources>(root);
  // Sprites and sounds the build generates sit in a second root, searched after the shipped one.
  if (const std::string generated = GeneratedResourceRoot();
      !generated.empty() && FolderProblem(generated).empty()) {
    _resources->AddRoot(generated);
  }
  // A refused atlas leaves placeholders in the window; the game itself plays on.
  if (!_resources->AtlasError().empty()) err << "merge-suits: " << _resources->AtlasError() << '\n';
  DecodeAtlasInBrowser(*_resources);
  if (!_options.dataDir.empty()) {
    if (const std::string why = FolderProblem(_options.dataDir); !why.empty()) {
      err << "merge-suits: " << _dataFrom << ": " << why << '\n';
      return false;
    }
    // Only the tables come from there; settings and the scene stay the shipped ones. The modes'
    // tables come from there when it has them (they name its enemy kinds), else from the resources.
    std::vector<std::string> tables = {"EnemyData", "PieceData", "PickerItemData", "StageEnemyData"};
    for (const char* mode : {"Modes/Hard/StageEnemyData", "Modes/Endless/EndlessStageData"}) {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::path(_options.dataDir) / (std::string(mode) + ".json"),
                                  ec))
        tables.emplace_back(mode);
    }
    _resources->SetTextDir(_options.dataDir, std::move(tables));
  }

  MarkStart("resources");

  // A broken strings table would show the player keys in place of words: the game does not start.
  std::string stringsError;
  _strings = game::StringsTable::Load([this](std::string_view name) { return _resources->LoadText(name); },
                                      stringsError);
  if (!_strings) {
    err << "merge-suits: " << stringsError << '\n';
    return false;
  }
  _previousStrings = game::Strings::Table();
  game::Strings::UseTable(_strings.get());
  game::Strings::SetSystemLanguage(game::Language::English);

  _store = std::make_unique<engine::KeyValueStore>();
  if (!_options.memoryStore) {
    const std::filesystem::path prefs =
        _options.prefs.empty() ? engine::KeyValueStore::DefaultPath() : std::filesystem::path(_options.prefs);
    if (const engine::StoreStatus st = _store->Open(prefs); !st.ok) {
      // The damaged file was kept aside; the game goes on with an empty store.
      err << "merge-suits: " << st.message << '\n';
    }
  }

  MarkStart("store");
  // The window comes first: without a display nothing else is worth building.
  if (!_options.headless && !OpenWindow(err)) return false;
  // Played by hand, a first start speaks the system's (or the browser's) language; a script or a bot
  // stays in English unless it sets the language, so that its dumps do not depend on the machine.
  if (_window && _options.script.empty() && _options.bot.empty())
    game::Strings::SetSystemLanguage(game::LanguageOfLocale(WindowedPlatform::PreferredLocale()));
  if (_window && !_options.record.empty()) {
    _recorder = std::make_unique<ScriptRecorder>();
    // The guide of a first start and the language the game starts in are part of what the replay
    // must play again.
    const int stored = _store->GetInt(game::SettingsManager::kLanguageKey, -1);
    const game::Language start = stored >= 0 && stored < static_cast<int>(game::kLanguages.size())
                                     ? game::kLanguages[static_cast<std::size_t>(stored)]
                                     : game::Strings::SystemLanguage();
    if (std::string error;
        !_recorder->Open(_options, error, GuideOnFirstStart(), std::string(game::LanguageCode(start)))) {
      err << "merge-suits: " << error << '\n';
      return false;
    }
  }

  MarkStart("window");
  _audio = std::make_unique<engine::SilentAudioBackend>();
  _audio->SetResources(_resources.get());
  if (_window && !_options.silent) OpenAudioDevice(err);
  MarkStart("audio");
  _ads = std::make_unique<engine::LocalAdService>();

  // Only the scene needs the types: in the page the atlas is being decoded meanwhile.
  RegisterAllTypes();
  engine::SceneServices services;
  services.resources = _resources.get();
  services.store = _store.get();
  services.audio = _windowAudio ? _windowAudio.get() : _audio.get();
  services.ads = _ads.get();
  services.seed = _options.seed;
  services.drawn = _window != nullptr;
  _scene = std::make_unique<engine::Scene>(services);

  const std::filesystem::path scenePath =
      _options.scene.empty() ? root / "Scenes" / "Main.json" : std::filesystem::path(_options.scene);
  const engine::SceneLoadResult loaded = engine::SceneLoader::LoadFile(*_scene, scenePath);
  MarkStart("scene-read");
  if (!loaded.ok) {
    for (const auto& e : loaded.errors) err << e << '\n';
    err << "merge-suits: the scene " << scenePath.string() << " did not load\n";
    _scene.reset();
    return false;
  }
  _scene->Build();
  MarkStart("scene-built");
  ChooseMode();
  // A script's header language, set before the first frame as the system's would be.
  if (_script && !_script->language.empty()) {
    if (game::SettingsManager* settings = game::SettingsManager::_instance)
      settings->SetLanguage(*game::LanguageFromCode(_script->language));
  }
  StartGuide();
  // Broken tables are named up front; the lobby still shows, but no run can start.
  if (const game::DataManager* data = game::DataManager::_instance; data && !data->Loaded()) {
    err << "merge-suits: the data tables did not load; a run cannot start:\n";
    for (const std::string& e : data->LoadErrors()) err << "  " << e << '\n';
  }
  return true;
}

bool GameApp::PlayedByHand() const {
  return !_options.headless && _options.script.empty() && !_options.frames && _options.bot.empty();
}

bool GameApp::GuideOnFirstStart() const {
  return PlayedByHand() && _store->GetInt(game::GuideManager::kDoneKey, 0) == 0;
}

void GameApp::StartGuide() {
  game::GuideManager* guide = game::GuideManager::_instance;
  if (!guide) return;
  // A recorded session that began with it plays it again from the same moment, whatever the prefs.
  if (_script && _script->guide) {
    guide->StartGuide();
  } else if (PlayedByHand() || _options.guide) {
    // Scripts and bots meet it only when asked, so that they play as they always have.
    guide->StartIfFirstRun();
  }
}

void GameApp::ChooseMode() {
  game::ModeManager* modes = game::ModeManager::_instance;
  if (!modes) return;
  if (!_options.date.empty()) modes->SetToday(_options.date);
  // Chosen for this session only: the player's remembered choice stays in the prefs.
  if (const std::optional<game::RunMode> mode = game::ParseRunMode(_options.mode))
    modes->Choose(*mode, false);
  // A replay starts where the window started: the mode chosen and the Daily's day.
  if (_recorder) {
    const std::string header =
        "mode " + std::string(game::RunModeName(modes->Chosen())) + "\ndate " + modes->Today() + "\n";
    _recorder->Header(header);
  }
}

bool GameApp::OpenWindow(std::ostream& err) {
  std::string why;
  // Scripts and counted frames run as fast as they can; play is paced to the display.
  const bool interactive = _options.script.empty() && !_options.frames;
  _window =
      WindowedPlatform::Open(*_resources, interactive, &why, _options.windowWidth, _options.windowHeight);
  if (_window) {
    _window->onFocus = [this](bool focused) { SetFocus(focused); };
    return true;
  }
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
#ifdef __EMSCRIPTEN__
  // The page's first frame comes before the music's samples (see FirstFrameDrawn).
  _device->SetDecodeDeferred(true);
#endif
}

void GameApp::FirstFrameDrawn() {
  if (_device) _device->SetDecodeDeferred(false);
}

void GameApp::DrawFrame() {
  _window->Draw(*_scene, *_ads);
  _window->Present();
}

void GameApp::StepFrame(float seconds) {
  if (!_window) {
    _scene->Frame(seconds);
    return;
  }
  if (!_window->PumpEvents(*_scene, *_ads, false)) _quit = true;
  _scene->Frame(seconds);
  DrawFrame();
}

void GameApp::SetFocus(bool focused) {
  if (focused == _focused) return;
  _focused = focused;
  if (_scene) {
    _scene->GetAudio().SetSuspended(!focused);
    if (game::InGameManager::_instance) game::InGameManager::_instance->OnApplicationFocus(focused);
  }
}

bool GameApp::Screenshot(const std::string& path, std::string& error, bool texts) {
  if (!_window) {
    error =
        std::string(texts ? "screenshot" : "backdrop") + " needs the windowed game; run without --headless";
    return false;
  }
  // What the window shows now: the state after the last frame, drawn again.
  _window->Draw(*_scene, *_ads, texts);
  std::string why;
  const bool ok = _window->SaveScreenshot(path, &why);
  _window->Present();
  if (!ok) error = std::string(texts ? "screenshot: " : "backdrop: ") + why;
  return ok;
}

bool GameApp::MeasureText(const std::string& text, int fontSize, int wrapWidth, int& width, int& height) {
  return _window && _window->MeasureText(text, fontSize, wrapWidth, width, height);
}

int GameApp::DrawnFontSize(const engine::Text& text, const engine::UIRect& box) {
  const engine::UISystem& ui = _scene->GetUI();
  return _window ? _window->DrawnFontSize(text, box, ui) : ui.DrawnFontSize(text.fontSize);
}

bool GameApp::PlayFrame() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  const float real = _lastPlayed ? std::chrono::duration<float>(now - *_lastPlayed).count() : 0.0f;
  _lastPlayed = now;
  if (!_window->PumpEvents(*_scene, *_ads, true, _recorder.get())) {
    _quit = true;
    return false;
  }
  // The frame's real time is recorded as the scene gets it: the replay plays the same frames.
  const float seconds = std::clamp(real, 0.0f, kMaxFrameSeconds);
  if (_recorder) _recorder->Frame(seconds);
  _scene->Frame(seconds);
  const Clock::time_point ruled = Clock::now();
  DrawFrame();
  _lastCost = {std::chrono::duration<float>(ruled - now).count(),
               std::chrono::duration<float>(Clock::now() - ruled).count()};
  return true;
}

bool GameApp::FinishRecording(std::ostream& err) {
  if (!_recorder) return true;
  std::string error;
  const bool ok = _recorder->Close(error);
  _recorder.reset();
  if (!ok) err << "merge-suits: " << error << '\n';
  return ok;
}

int GameApp::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  while (PlayFrame()) {
    const Clock::time_point now = *_lastPlayed;
    // Vsync usually paces the loop; where it does not, sleep off the rest of the frame.
    const int fps = _scene->GetClock().TargetFrameRate() > 0 ? _scene->GetClock().TargetFrameRate() : 60;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point due = now + frame;
    if (due - Clock::now() > std::chrono::milliseconds(2))
      std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
  }
  return 0;
}

int GameApp::Run(std::ostream& out, std::ostream& err) {
  if (_script) {
    ScriptRunner runner(*this, out, err);
    return runner.Run(*_script, _options.script);
  }
  if (_window && !_options.frames) {
    RunWindowed();
    return FinishRecording(err) ? 0 : 1;
  }
  const long long frames = _options.frames.value_or(0);
  for (long long i = 0; i < frames && !_quit; ++i) StepFrame();
  return 0;
}

}  // namespace app
