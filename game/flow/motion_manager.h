#pragma once

#include <array>
#include <string_view>

#include "engine/render/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"
#include "engine/ui/fwd.h"

namespace game {

// The motion that tells what happens, drawn only and in game time (a pause holds it still): a
// death bursts into shards of its stone, a split cracks the enemy in two halves that fly apart,
// gold flies from a kill to the gold counter, a merge pulls the three pieces into the new one as it
// glows, a life lost shakes the board lightly and pulses the heart, a stage's banner and the
// result grow into place as they appear (the result in real time: the run's time stands still
// under it). Nothing here touches a rule; with nothing
// drawing the scene it does nothing at all, and reduced motion (the settings) turns it off. Its sprites are
// pooled at start, so a burst costs no allocation.
class MotionManager : public engine::Behaviour {
 public:
  static thread_local MotionManager* _instance;
  static constexpr int kShards = 48;
  static constexpr int kCoins = 12;
  static constexpr int kPulls = 6;

  // Set in the scene: the status bar's heart and gold counter.
  engine::UIRect* _heart = nullptr;
  engine::UIRect* _goldCounter = nullptr;
  // Set in the scene: the stage-clear banner and the result, each a plate with its text.
  engine::UIRect* _banner = nullptr;
  engine::Text* _bannerText = nullptr;
  engine::UIRect* _result = nullptr;
  engine::Text* _resultText = nullptr;
  float _appearSeconds = 0.3f;
  float _resultSeconds = 0.45f;
  std::string_view _coinSprite = "UI/Gold";
  float _shakeSeconds = 0.35f;
  float _shakeUnits = 0.12f;  // world units at the shake's start
  float _pulseSeconds = 0.45f;
  float _pulseScale = 1.15f;  // the heart keeps clear of the lives beside it
  float _shardSeconds = 0.55f;
  float _coinSeconds = 0.6f;
  float _pullSeconds = 0.25f;
  float _glowSeconds = 0.6f;

  void Awake() override;
  void Start() override;

  // An enemy of sprite `sprite` died at world point `at`: its shards burst, and its gold flies.
  void EnemyDied(engine::Vec3 at, std::string_view sprite);
  // An enemy drawn as `sprite` at `at`, `scale` across, split: its halves fly apart.
  void EnemySplit(engine::Vec3 at, std::string_view sprite, float scale);
  // A piece drawn as `sprite` at `from` is pulled into a merge at `to`.
  void PullInto(engine::Vec3 from, engine::Vec3 to, std::string_view sprite);
  // The merge's new piece glows (drawn by `sprite`).
  void Glow(engine::SpriteRenderer* sprite);

  // Something draws the scene: the motion runs.
  [[nodiscard]] bool Drawn() const { return _on; }
  [[nodiscard]] bool Shaking() const { return _shakeLeft > 0.0f; }
  [[nodiscard]] int ShardsFlying() const;
  [[nodiscard]] int CoinsFlying() const;
  [[nodiscard]] int PullsFlying() const;
  // The stage's banner, the result: growing into place now.
  [[nodiscard]] bool BannerGrowing() const { return _bannerAppear.left > 0.0f; }
  [[nodiscard]] bool ResultGrowing() const { return _resultAppear.left > 0.0f; }

 private:
  struct Flyer {
    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Vec3 from;
    engine::Vec3 velocity;  // shards: world units per second
    engine::Vec3 to;        // pulls: where the merge is
    float scale = 0.0f;     // shards: at the start
    float age = 0.0f;
    float life = 0.0f;  // 0: idle
  };

  // A widget that grows into place as it appears: its rect and text from `from` of their size.
  struct Appear {
    engine::UIRect* rect = nullptr;
    engine::Text* text = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    int fontSize = 0;
    float left = 0.0f;
    bool shown = false;
  };

  engine::Routine ProcessMotion();
  static void Keep(Appear& a, engine::UIRect* rect, engine::Text* text);
  static void RunAppear(Appear& a, float seconds, float total, float from, bool motion);
  void Step(float seconds, bool motion);
  Flyer* Idle(Flyer* pool, int count);
  void Throw(Flyer& f, engine::Vec3 at, engine::Vec3 velocity, float scale, float seconds,
             std::string_view sprite);

  bool _on = false;  // something draws the scene
  int _life = -1;
  float _shakeLeft = 0.0f;
  float _pulseLeft = 0.0f;
  float _heartW = 0.0f;
  float _heartH = 0.0f;
  unsigned _seed = 1u;
  std::array<Flyer, kShards> _shards{};
  std::array<Flyer, kCoins> _coins{};
  std::array<Flyer, kPulls> _pulls{};
  Appear _bannerAppear;
  Appear _resultAppear;
};

}  // namespace game
