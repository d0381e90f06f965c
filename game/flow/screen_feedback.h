#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/vec3.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// What the screens show beyond the run's own panels, read from the run's state every frame and
// never changing it: dimming covers behind the offer, the result and the paused sign; the pause
// control's resume image while paused; the stage in the status bar, kept through the result; a
// banner with the reward when a stage is cleared; the lives and gold texts popping when they
// change, with a red flash when a life is lost; the result's panel in the colours of a victory
// or a defeat, with its sound. Timers run in real time, so a pause does not freeze them.
class ScreenFeedback : public engine::Behaviour {
 public:
  static thread_local ScreenFeedback* _instance;

  // All set in the scene; any may be left out.
  engine::GameObject* _pauseCover = nullptr;
  engine::GameObject* _offerCover = nullptr;
  engine::GameObject* _resultCover = nullptr;
  engine::Image* _pauseImage = nullptr;
  std::string _pauseSprite = "UI/Pause";
  std::string _resumeSprite = "UI/Resume";
  engine::Text* _stageValue = nullptr;
  engine::GameObject* _banner = nullptr;
  engine::Text* _bannerText = nullptr;
  float _bannerSeconds = 2.5f;
  engine::Image* _lifeFlash = nullptr;
  float _flashSeconds = 0.45f;
  float _flashAlpha = 0.4f;
  float _popSeconds = 0.35f;
  float _popScale = 1.3f;
  engine::Vec3 _lifeLostColor{1.0f, 0.35f, 0.3f};
  engine::Vec3 _gainColor{0.55f, 1.0f, 0.55f};
  engine::Image* _resultPanel = nullptr;
  engine::Vec3 _victoryPanelColor{0.16f, 0.36f, 0.2f};
  engine::Vec3 _defeatPanelColor{0.42f, 0.1f, 0.12f};
  std::string _stageClearSound = "StageClear";
  std::string _victorySound = "Victory";
  std::string _defeatSound = "Defeat";

  void Awake() override;
  void Start() override;

  // Brings everything up to date with the run; `seconds` of real time since the last call.
  void Refresh(float seconds);

  [[nodiscard]] bool BannerShown() const;

 private:
  struct Pop {
    engine::Text* text = nullptr;
    int baseSize = 0;
    engine::Vec3 baseColor;
    float left = 0.0f;
  };

  engine::Routine ProcessFeedback();
  void StartPop(Pop& pop, engine::Vec3 color);
  void RunPop(Pop& pop, float seconds);
  void ShowBanner(int clearedStage);

  bool _seen = false;  // the run's numbers below have been read once
  bool _running = false;
  bool _resultShown = false;
  int _life = 0;
  int _gold = 0;
  int _stage = 0;
  float _bannerLeft = 0.0f;
  float _flashLeft = 0.0f;
  Pop _lifePop;
  Pop _goldPop;
  std::string _bannerLine;  // reserved once; written without allocating
};

}  // namespace game
