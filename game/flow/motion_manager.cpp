/*
 * Moves the short effects drawn over a run: flying shards, pulled pieces and coins, the camera's
 * shake, and widgets that swell or grow into place. Awake fills three fixed pools and Start keeps
 * the widgets' resting sizes, then ProcessMotion steps everything once a frame. EnemyDied,
 * EnemySplit and PullInto claim an idle Flyer and fill it in; Step places it by its age and hands
 * it back when its life is over. A life above 0 is the one mark of a taken Flyer, read by Idle,
 * Step and the counts alike.
 */
#include "game/flow/motion_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/settings_manager.h"

namespace game {

thread_local MotionManager* MotionManager::_instance = nullptr;

namespace {
constexpr int kShardsPerDeath = 8;
constexpr float kShardScale = 0.5f;
constexpr float kCoinScale = 0.55f;
constexpr int kSortingOrder = 8;  // above the enemies and their bars
constexpr std::size_t kSpriteCapacity = 64;

// Fast at first, slow at the end: 0.5 gives 0.75. `t` has to stay within 0 and 1, since the curve
// turns back down past 1.
float Ease(float t) {
  return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

void MotionManager::Awake() {
  engine::RegisterInstance(_instance, this);
  // Registered before this test, so callers find an instance even in an undrawn scene. The pools'
  // object pointers stay null there, which is why the event methods test _on first.
  _on = GetScene().Drawn();
  if (!_on) return;
  engine::Scene& scene = GetScene();
  auto build = [&](Flyer& f, const char* name) {
    f.object = scene.CreateObject(name, gameObject());
    f.sprite = f.object->AddComponent<engine::SpriteRenderer>();
    f.sprite->sortingOrder = kSortingOrder;
    f.sprite->sprite.reserve(kSpriteCapacity);
    f.object->SetActive(false);
  };
  for (Flyer& f : _shards) build(f, "Shard");
  for (Flyer& f : _pulls) build(f, "Pull");
  for (Flyer& f : _coins) {
    build(f, "Coin");
    f.sprite->overUi = true;
    // Set once for good: EnemyDied doesn't name a sprite for its coin, so changing _coinSprite
    // after Awake has no effect.
    f.sprite->SetSprite(_coinSprite);
  }
}

void MotionManager::Start() {
  if (!_on) return;
  if (_heart) {
    _heartW = _heart->width;
    _heartH = _heart->height;
  }
  Keep(_bannerAppear, _banner, _bannerText);
  Keep(_resultAppear, _result, _resultText);
  StartRoutine(ProcessMotion());
}

void MotionManager::Keep(Appear& a, engine::UIRect* rect, engine::Text* text) {
  a.rect = rect;
  a.text = text;
  if (rect) {
    a.width = rect->width;
    a.height = rect->height;
  }
  if (text) a.fontSize = text->fontSize;
}

// `total` must be above 0, since it divides. Halfway through a banner's 0.3 s, `left` is 0.15,
// Ease gives 0.75 and k is 0.8 + 0.2 * 0.75 = 0.95.
void MotionManager::RunAppear(Appear& a, float seconds, float total, float from, bool motion) {
  if (!a.rect) return;
  const bool shown = a.rect->gameObject()->ActiveInHierarchy();
  // Only the change from hidden to shown starts the growth; turning motion on while the widget
  // stands there doesn't replay it.
  if (shown && !a.shown && motion) a.left = total;
  a.shown = shown;
  a.left = motion && shown ? std::max(a.left - seconds, 0.0f) : 0.0f;
  const float k = from + (1.0f - from) * Ease(1.0f - a.left / total);
  a.rect->width = a.width * k;
  a.rect->height = a.height * k;
  if (a.text && a.fontSize > 0)
    a.text->fontSize = static_cast<int>(std::lround(static_cast<float>(a.fontSize) * k));
}

// Claims nothing: the caller has to set `life` before it asks again, or it gets the same Flyer.
// With all of them flying the answer is null, and the new effect is dropped rather than an older
// one cut short.
MotionManager::Flyer* MotionManager::Idle(Flyer* pool, int count) {
  for (int i = 0; i < count; ++i)
    if (pool[i].life <= 0.0f) return &pool[i];
  return nullptr;
}

void MotionManager::EnemyDied(engine::Vec3 at, std::string_view sprite) {
  if (!_on || !SettingsManager::MotionShown()) return;
  for (int i = 0; i < kShardsPerDeath; ++i) {
    Flyer* f = Idle(_shards.data(), kShards);
    // Not a return: the coin has a pool of its own and may still fly.
    if (!f) break;
    // A fixed spread turned by a cheap draw of our own: the game's random numbers stay untouched.
    _seed = _seed * 1664525u + 1013904223u;
    const float turn = static_cast<float>(_seed >> 8) / 16777216.0f;
    // Each shard keeps to its own eighth of the circle: i = 2 with turn 0.5 gives 2.5 eighths, or
    // 112.5 degrees.
    const float angle = 6.2831853f * (static_cast<float>(i) + turn) / kShardsPerDeath;
    const float speed = 2.2f + 1.4f * turn;
    Throw(*f, at, {speed * std::cos(angle), speed * std::sin(angle) + 1.0f, 0.0f}, kShardScale, _shardSeconds,
          sprite);
  }
  if (Flyer* c = Idle(_coins.data(), kCoins)) {
    c->from = at;
    c->age = 0.0f;
    c->life = _coinSeconds;
    c->object->SetLocalScale({kCoinScale, kCoinScale, 1.0f});
    c->object->SetPosition(at);
    c->object->SetActive(true);
  }
}

void MotionManager::Throw(Flyer& f, engine::Vec3 at, engine::Vec3 velocity, float scale, float seconds,
                          std::string_view sprite) {
  f.from = at;
  f.velocity = velocity;
  f.scale = scale;
  f.age = 0.0f;
  f.life = seconds;
  f.sprite->SetSprite(sprite);
  // An earlier flight leaves its sprite faded, so alpha has to be put back.
  f.sprite->alpha = 1.0f;
  f.object->SetLocalScale({scale, scale, 1.0f});
  f.object->SetPosition(at);
  f.object->SetActive(true);
}

void MotionManager::EnemySplit(engine::Vec3 at, std::string_view sprite, float scale) {
  if (!_on || !SettingsManager::MotionShown()) return;
  // Two halves of the stone, thrown apart left and right.
  for (const float side : {-1.0f, 1.0f}) {
    if (Flyer* f = Idle(_shards.data(), kShards))
      Throw(*f, {at.x + 0.15f * side, at.y, at.z}, {2.6f * side, 1.2f, 0.0f}, 0.8f * scale, _shardSeconds,
            sprite);
  }
}

void MotionManager::PullInto(engine::Vec3 from, engine::Vec3 to, std::string_view sprite) {
  if (!_on || !SettingsManager::MotionShown()) return;
  Flyer* f = Idle(_pulls.data(), kPulls);
  if (!f) return;
  Throw(*f, from, {0.0f, 0.0f, 0.0f}, 1.0f, _pullSeconds, sprite);
  f->to = to;
}

void MotionManager::Glow(engine::SpriteRenderer* sprite) {
  if (_on && sprite && SettingsManager::MotionShown()) sprite->Flash(_glowSeconds);
}

int MotionManager::PullsFlying() const {
  return static_cast<int>(
      std::count_if(_pulls.begin(), _pulls.end(), [](const Flyer& f) { return f.life > 0.0f; }));
}

int MotionManager::ShardsFlying() const {
  return static_cast<int>(
      std::count_if(_shards.begin(), _shards.end(), [](const Flyer& f) { return f.life > 0.0f; }));
}

int MotionManager::CoinsFlying() const {
  return static_cast<int>(
      std::count_if(_coins.begin(), _coins.end(), [](const Flyer& f) { return f.life > 0.0f; }));
}

engine::Routine MotionManager::ProcessMotion() {
  while (true) {
    const bool motion = SettingsManager::MotionShown();
    Step(GetScene().GetClock().DeltaTime(), motion);
    RunAppear(_bannerAppear, GetScene().GetClock().DeltaTime(), _appearSeconds, 0.8f, motion);
    RunAppear(_resultAppear, GetScene().GetClock().UnscaledDeltaTime(), _resultSeconds, 0.6f, motion);
    co_await engine::NextFrame();
  }
}

// Runs with motion off too: that is what ends the flyers in the air and puts the camera and the
// heart back.
void MotionManager::Step(float seconds, bool motion) {
  engine::Camera& camera = GetScene().GetCamera();
  // A life lost: the shake and the heart's pulse start.
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const int life = run ? run->_curLife : -1;
  if (motion && _life >= 0 && life >= 0 && life < _life) {
    _shakeLeft = _shakeSeconds;
    _pulseLeft = _pulseSeconds;
  }
  // Kept with motion off as well, so lives lost meanwhile don't set off a shake when it is turned
  // on.
  _life = life;
  // A finished run's result stands still: nothing stays shaken or swollen under it.
  if (!motion || !run || run->_finish || !run->InRun()) {
    _shakeLeft = 0.0f;
    _pulseLeft = 0.0f;
  }

  _shakeLeft = std::max(_shakeLeft - seconds, 0.0f);
  if (_shakeLeft > 0.0f) {
    const float k = _shakeLeft / _shakeSeconds;
    const float t = _shakeSeconds - _shakeLeft;
    camera.SetShakeOffset(
        {_shakeUnits * k * std::sin(t * 71.0f), _shakeUnits * k * std::sin(t * 53.0f + 1.3f), 0.0f});
  } else {
    camera.SetShakeOffset({0.0f, 0.0f, 0.0f});
  }

  _pulseLeft = std::max(_pulseLeft - seconds, 0.0f);
  if (_heart) {
    // Half a sine wave: 0 at both ends and 1 in the middle, where a _pulseScale of 1.15 shows the
    // heart 15% larger.
    const float p = _pulseLeft > 0.0f ? std::sin(3.1415927f * (1.0f - _pulseLeft / _pulseSeconds)) : 0.0f;
    const float grow = 1.0f + (_pulseScale - 1.0f) * p;
    _heart->width = _heartW * grow;
    _heart->height = _heartH * grow;
  }

  for (Flyer& f : _shards) {
    if (f.life <= 0.0f) continue;
    f.age += seconds;
    if (!motion || f.age >= f.life) {
      f.life = 0.0f;
      f.object->SetActive(false);
      continue;
    }
    // The position comes from the start point and the age, not from the last frame's place, so the
    // path is the same at any frame rate.
    const float t = f.age;
    const float k = 1.0f - t / f.life;
    // Thrown out, falling back a little, shrinking and fading as they go.
    f.object->SetPosition(
        {f.from.x + f.velocity.x * t, f.from.y + f.velocity.y * t - 4.0f * t * t, f.from.z});
    f.object->SetLocalScale({f.scale * (0.4f + 0.6f * k), f.scale * (0.4f + 0.6f * k), 1.0f});
    f.sprite->alpha = k;
  }

  for (Flyer& f : _pulls) {
    if (f.life <= 0.0f) continue;
    f.age += seconds;
    if (!motion || f.age >= f.life) {
      f.life = 0.0f;
      f.object->SetActive(false);
      continue;
    }
    // Slow at first, then snapped into the merge, shrinking as it goes.
    const float t = f.age / f.life;
    const float e = t * t;
    f.object->SetPosition(
        {f.from.x + (f.to.x - f.from.x) * e, f.from.y + (f.to.y - f.from.y) * e, f.from.z - 0.5f});
    f.object->SetLocalScale({1.0f - 0.5f * e, 1.0f - 0.5f * e, 1.0f});
    f.sprite->alpha = 1.0f - 0.5f * e;
  }

  // The counter's world point, wherever the camera frames the board.
  engine::Vec3 target{0.0f, 0.0f, 0.0f};
  if (_goldCounter) target = camera.ScreenToWorldPoint({_goldCounter->x, _goldCounter->y, 10.0f});
  for (Flyer& f : _coins) {
    if (f.life <= 0.0f) continue;
    f.age += seconds;
    if (!motion || f.age >= f.life || !_goldCounter) {
      f.life = 0.0f;
      f.object->SetActive(false);
      continue;
    }
    // The lift peaks at e = 0.5, about 0.29 of the way through the life, as Ease runs ahead of
    // time.
    const float e = Ease(f.age / f.life);
    // Up in an arc, then into the counter.
    const float lift = 1.2f * std::sin(3.1415927f * e);
    f.object->SetPosition(
        {f.from.x + (target.x - f.from.x) * e, f.from.y + (target.y - f.from.y) * e + lift, f.from.z - 1.0f});
  }
}

}  // namespace game
