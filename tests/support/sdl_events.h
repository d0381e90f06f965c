#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace testsupport {

// Events pushed into SDL's queue as the platform delivers them, for tests of a real window under
// the offscreen driver. Window points; the left button, held while moving.
inline void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A finger at window point (x, y) of a window `windowW` x `windowH` points (SDL gives fingers as
// fractions of the window).
inline void PushFinger(Uint32 type, SDL_FingerID finger, int x, int y, int windowW, int windowH) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = static_cast<float>(x) / static_cast<float>(windowW);
  e.tfinger.y = static_cast<float>(y) / static_cast<float>(windowH);
  e.tfinger.pressure = 1.0f;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Where the shown control wired to `method` sits in the default window (540 x 960: the 1080 x 1920
// reference screen at half size, y down), in window points.
inline bool ControlInWindow(engine::Scene& scene, const char* method, int& wx, int& wy) {
  constexpr float kWindowPerScreen = 0.5f;
  constexpr float kScreenHeight = 1920.0f;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    engine::GameObject* o = scene.ObjectAt(i);
    const auto* button = o->GetComponent<engine::Button>();
    const auto* rect = o->GetComponent<engine::UIRect>();
    if (!button || !rect || !o->ActiveInHierarchy()) continue;
    for (const auto& h : button->onClick) {
      if (!h.method || h.method->name != method) continue;
      wx = static_cast<int>(rect->x * kWindowPerScreen);
      wy = static_cast<int>((kScreenHeight - rect->y) * kWindowPerScreen);
      return true;
    }
  }
  return false;
}

}  // namespace testsupport
