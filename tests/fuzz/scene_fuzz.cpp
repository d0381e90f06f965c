// The scene loader on an outside file, then, when it loads, the scene built and run for 30 frames
// against the shipped tables, and, when it has a run, the first stage started and run 4 seconds more:
// a scene the loader accepts must not crash where the game first relies on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/storage/key_value_store.h"
#include "game/flow/play_info_manager.h"
#include "game/register_game_types.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    return true;
  }();
  (void)registered;

  engine::Resources resources(MS_RESOURCE_DIR);
  engine::KeyValueStore store;
  engine::SilentAudioBackend audio;
  audio.SetResources(&resources);
  engine::LocalAdService ads;
  engine::SceneServices services;
  services.resources = &resources;
  services.store = &store;
  services.audio = &audio;
  services.ads = &ads;
  engine::Scene scene(services);

  const engine::SceneLoadResult r = engine::SceneLoader::LoadText(
      scene, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  CheckMessages(r.errors);
  if (!r.ok) return 0;
  scene.Build();
  for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60.0f);
  if (game::PlayInfoManager* run = game::PlayInfoManager::_instance) {
    run->PlayGame();
    scene.Frame(1.0f / 60.0f);
    run->StartStage();
    // Long enough for the first spawns of the shipped first stage to walk.
    for (int i = 0; i < 240; ++i) scene.Frame(1.0f / 60.0f);
  }
  CheckMessages(scene.GetLog().Lines());
  return 0;
}
