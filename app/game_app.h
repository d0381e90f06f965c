#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class Scene;
class Resources;
class KeyValueStore;
class SilentAudioBackend;
class LocalAdService;
}  // namespace engine

namespace app {

// Owns the platform services and the scene of one game session, headless.
class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  // Builds the services and the scene. On failure the reason is on `err` and nothing runs.
  bool Init(std::ostream& err);
  // Runs --frames N or --script FILE; returns the process exit code.
  int Run(std::ostream& out, std::ostream& err);

  [[nodiscard]] engine::Scene& GetScene() { return *_scene; }
  [[nodiscard]] engine::SilentAudioBackend& GetAudio() { return *_audio; }
  [[nodiscard]] engine::LocalAdService& GetAds() { return *_ads; }

  static constexpr float kFrameSeconds = 1.0f / 60.0f;

 private:
  Options _options;
  std::unique_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::KeyValueStore> _store;
  std::unique_ptr<engine::SilentAudioBackend> _audio;
  std::unique_ptr<engine::LocalAdService> _ads;
  std::unique_ptr<engine::Scene> _scene;
};

// The resource root used when --resources is not given.
std::string DefaultResourceRoot();
// Where the build puts the generated sprites and sounds; empty when it puts none.
std::string GeneratedResourceRoot();

}  // namespace app
