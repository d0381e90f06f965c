/*
 * Shows one message at a time and counts it down. Show writes the text and restarts the timer at
 * full opacity; ProcessFade lowers _left each frame, dims the toast once less than _fadeSeconds
 * remains, and hides the panel at 0.
 */
#include "game/flow/toast_view.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

thread_local ToastView* ToastView::_instance = nullptr;

namespace {
// Room for the longest message, so that writing one never allocates in a frame.
constexpr std::size_t kTextRoom = 256;  // bytes: a Korean letter takes three
}  // namespace

void ToastView::Awake() {
  engine::RegisterInstance(_instance, this);
  if (_text) _text->text.reserve(kTextRoom);
  engine::Show(_panel, false);
}

void ToastView::Start() {
  StartRoutine(ProcessFade());
}

void ToastView::Show(std::string_view message) {
  ToastView* t = _instance;
  if (!t || !t->_text) return;
  // Cut to kTextRoom bytes, so the text fits the room reserved in Awake.
  t->_text->text.assign(message.substr(0, kTextRoom));
  t->Begin();
}

const std::string* ToastView::Showing() const {
  return _text && engine::Shown(_panel) && _left > 0.0f ? &_text->text : nullptr;
}

void ToastView::Begin() {
  _left = _seconds + _fadeSeconds;
  SetAlpha(1.0f);
  engine::Show(_panel, true);
}

void ToastView::SetAlpha(float alpha) {
  if (_plate) _plate->alpha = _plateAlpha * alpha;
  if (_text) _text->alpha = alpha;
}

engine::Routine ToastView::ProcessFade() {
  while (true) {
    if (_left > 0.0f) {
      _left -= GetScene().GetClock().UnscaledDeltaTime();
      if (_left <= 0.0f) {
        _left = 0.0f;
        engine::Show(_panel, false);
      } else if (_left < _fadeSeconds) {
        // Reached only with _left between 0 and _fadeSeconds, so the divisor is above 0. With 0.3
        // of 0.6 seconds left the text is at 0.5 and the plate at 0.9 * 0.5 = 0.45.
        SetAlpha(_left / _fadeSeconds);
      }
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
