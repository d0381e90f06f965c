/*
 * Shows hits as short-lived numbers drawn from a fixed ring of labels. Awake builds the labels and
 * sets `_on`, without which Start runs no routine and Hit does nothing. Hit restarts the next
 * label of the ring, and the routine's Step then ages, lifts, fades and at last hides the live
 * ones.
 */
#include "game/flow/damage_numbers.h"

#include <charconv>
#include <cmath>

#include "engine/input/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/settings_manager.h"

namespace game {

thread_local DamageNumbers* DamageNumbers::_instance = nullptr;

namespace {
constexpr std::size_t kTextCapacity = 16;
constexpr engine::Vec3 kColour{1.0f, 0.92f, 0.55f};
}  // namespace

void DamageNumbers::Awake() {
  engine::RegisterInstance(_instance, this);
  // Without drawing or a parent the labels' pointers stay null, so `_on` must guard the code that
  // uses them.
  _on = GetScene().Drawn() && _parent;
  if (!_on) return;
  for (Label& l : _labels) {
    l.object = GetScene().CreateObject("DamageNumber", _parent);
    l.rect = l.object->AddComponent<engine::UIRect>();
    l.rect->width = 200.0f;
    l.rect->height = static_cast<float>(_fontSize) + 8.0f;
    l.rect->raycastTarget = false;
    l.text = l.object->AddComponent<engine::Text>();
    l.text->fontSize = _fontSize;
    l.text->color = kColour;
    l.text->text.reserve(kTextCapacity);
    l.object->SetActive(false);
  }
}

void DamageNumbers::Start() {
  if (_on) StartRoutine(ProcessNumbers());
}

void DamageNumbers::Hit(engine::Vec3 at, float damage) {
  if (!_on || !SettingsManager::_instance || !SettingsManager::_instance->DamageNumbers()) return;
  // Written as a negation so that NaN is refused along with zero and negative damage.
  if (!(damage > 0.0f)) return;
  // The oldest label gives way when every one is showing.
  Label& l = _labels[static_cast<std::size_t>(_next)];
  _next = (_next + 1) % kLabels;
  // Projected once: the number stays at the point of the hit and does not follow the enemy.
  const engine::Vec3 p = GetScene().GetCamera().WorldToScreenPoint(at);
  l.from = {p.x, p.y + 40.0f, 0.0f};
  l.age = 0.0f;
  l.live = true;
  char digits[kTextCapacity];
  const auto shown = static_cast<long long>(std::lround(damage));
  // Damage of 0.3 rounds to 0 but shows as 1. to_chars writes no terminator, so `end` marks where
  // the digits stop.
  const auto end = std::to_chars(digits, digits + sizeof digits, shown < 1 ? 1 : shown).ptr;
  l.text->text.assign(digits, end);
  l.text->alpha = 1.0f;
  l.rect->x = l.from.x;
  l.rect->y = l.from.y;
  l.object->SetActive(true);
}

int DamageNumbers::Shown() const {
  int n = 0;
  for (const Label& l : _labels) n += l.live ? 1 : 0;
  return n;
}

engine::Routine DamageNumbers::ProcessNumbers() {
  while (true) {
    Step(GetScene().GetClock().DeltaTime());
    co_await engine::NextFrame();
  }
}

void DamageNumbers::Step(float seconds) {
  const bool numbers = SettingsManager::_instance && SettingsManager::_instance->DamageNumbers();
  const bool motion = SettingsManager::MotionShown();
  for (Label& l : _labels) {
    if (!l.live) continue;
    l.age += seconds;
    if (!numbers || l.age >= _seconds) {
      l.live = false;
      l.object->SetActive(false);
      continue;
    }
    const float t = l.age / _seconds;
    l.rect->y = l.from.y + (motion ? _rise * t : 0.0f);
    // Opaque for the first 60% of the life, then linear to nothing: at t = 0.8 alpha is 1 - 0.2 /
    // 0.4 = 0.5.
    l.text->alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
  }
}

}  // namespace game
