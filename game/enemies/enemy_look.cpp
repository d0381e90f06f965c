#include "game/enemies/enemy_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/data/data_number.h"
#include "game/data/enemy_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/settings_manager.h"

namespace game {

namespace {

// Drawing order: enemies by progress along the path, within a band far smaller than the gap
// between the enemies' depth and the pieces' (2 units).
constexpr float kDepthPerUnit = 0.004f;

engine::Vec3 BarColour(float left) {
  if (left > 0.5f) return {0.3f, 0.85f, 0.35f};
  if (left > 0.25f) return {0.98f, 0.8f, 0.2f};
  return {0.95f, 0.3f, 0.25f};
}

}  // namespace

void EnemyLook::Awake() {
  _enemy = gameObject()->GetComponent<Enemy>();
  if (_body) _bodySprite = _body->GetComponent<engine::SpriteRenderer>();
  // Enemies side by side do not bob in step: each pool object has a phase of its own.
  std::uint32_t h = 2166136261u;
  for (const char c : gameObject()->Name()) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  _phase = static_cast<float>(h % 97u) / 97.0f;
}

void EnemyLook::OnEnable() {
  if (_bar) _bar->SetActive(false);
  // Looks only: with nothing drawing the scene (bots, scripts, tests) there is nothing to keep
  // up to date, and a whole headless run saves the work of every enemy every frame.
  if (GetScene().Drawn()) StartRoutine(ProcessLook());
}

engine::Routine EnemyLook::ProcessLook() {
  while (true) {
    Refresh(GetScene().GetClock().Time(), SettingsManager::MotionShown());
    co_await engine::NextFrame();
  }
}

void EnemyLook::Rescaled() {
  if (GetScene().Drawn()) Refresh(GetScene().GetClock().Time(), SettingsManager::MotionShown());
}

float EnemyLook::BodyScale(float scale) const {
  const float drawn = _spriteSize * scale;
  return drawn > 0.0f && drawn < _minDrawn ? _minDrawn / drawn : 1.0f;
}

void EnemyLook::Refresh(double time, bool motion) {
  if (!_enemy || !_enemy->_healthMgr || !_enemy->_enemyData) return;
  engine::GameObject* self = gameObject();
  const float scale = std::max(std::fabs(self->LocalScale().x), 0.01f);

  const float grow = BodyScale(scale);
  if (_body) {
    const auto t = static_cast<float>(time);
    const float bob =
        motion ? _bobHeight * std::fabs(std::sin(6.2831853f * (_bobPerSecond * 0.5f * t + _phase))) : 0.0f;
    _body->SetLocalPosition({0.0f, bob, 0.0f});
    if (_enemy->_animMgr) {
      const auto step = static_cast<long long>(std::floor(_stepsPerSecond * t + 2.0f * _phase));
      _enemy->_animMgr->ShowFrame(motion && _enemy->_healthMgr->_isLive ? 1 + static_cast<int>(step & 1) : 0);
    }
    _body->SetLocalScale({grow, grow, 1.0f});
  }

  const float hp = _enemy->_healthMgr->_maxHp;
  const float left = hp > 0.0f ? std::clamp(_enemy->_healthMgr->_curHp / hp, 0.0f, 1.0f) : 0.0f;
  if (_bar) {
    const bool hurt = left < 1.0f && _enemy->_healthMgr->_isLive;
    if (hurt != _bar->ActiveSelf()) _bar->SetActive(hurt);
    if (hurt) {
      // The bar keeps its size in the world as the enemy shrinks, and sits above the body.
      const auto full = DataFloat(_enemy->_enemyData->Scale);
      _bar->SetLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
      // Above the body as drawn, when the floor has drawn it larger than the enemy's scale.
      const float above = std::max(_barHeight * std::max(full, 0.6f), 0.5f * _spriteSize * scale * grow);
      _bar->SetLocalPosition({0.0f, above / scale, 0.0f});
      if (_barFill) {
        engine::GameObject* fill = _barFill->gameObject();
        fill->SetLocalScale({left * _barWidth, fill->LocalScale().y, 1.0f});
        fill->SetLocalPosition({-0.5f * (1.0f - left) * _barWidth, 0.0f, -0.001f});
        _barFill->color = BarColour(left);
      }
    }
  }

  // Further along the path is drawn later, on top.
  if (_bodySprite && _enemy->_moveMgr) {
    const EnemyManager* m = EnemyManager::_instance;
    float progress = 0.0f;
    const int target = _enemy->_moveMgr->_curTargetPointIdx;
    if (m && target >= 0 && static_cast<std::size_t>(target) < m->_pointsTr.size()) {
      const engine::Vec3 d = m->_pointsTr[static_cast<std::size_t>(target)]->Position() - self->Position();
      progress = 40.0f * static_cast<float>(target) - std::sqrt(d.x * d.x + d.y * d.y);
    }
    _bodySprite->drawDepth = -kDepthPerUnit * progress;
  }
}

}  // namespace game
