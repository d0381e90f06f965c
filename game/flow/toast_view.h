#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

// A short line over the board that says why an action was refused, then fades. It only shows
// text: it never changes the run, and its timer runs in real time, so a pause does not hold it.
class ToastView : public engine::Behaviour {
 public:
  static thread_local ToastView* _instance;

  // Set in the scene; without them nothing shows.
  engine::GameObject* _panel = nullptr;
  engine::Image* _plate = nullptr;
  engine::Text* _text = nullptr;
  float _seconds = 2.0f;      // fully shown, real time
  float _fadeSeconds = 0.6f;  // then fading out
  float _plateAlpha = 0.9f;

  void Awake() override;
  void Start() override;

  // Shows `message` through the scene's toast, if it has one; a new message replaces the last.
  static void Show(std::string_view message);

  // The text showing, or null when no toast shows.
  [[nodiscard]] const std::string* Showing() const;

 private:
  engine::Routine ProcessFade();
  void Begin();
  void SetAlpha(float alpha);

  float _left = 0.0f;  // seconds until the toast is gone
};

}  // namespace game
