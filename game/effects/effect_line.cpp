#include "game/effects/effect_line.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/enemies/enemy.h"

namespace game {

namespace {
// Room for the longest chains, so that showing a line never allocates.
constexpr std::size_t kReservedPoints = 32;
}  // namespace

void EffectLine::Awake() {
  _lineRdr = gameObject()->GetComponent<engine::LineRenderer>();
  if (_lineRdr) _lineRdr->positions.reserve(kReservedPoints);
}

void EffectLine::Excute(const std::vector<Enemy*>& _e) {
  if (!_lineRdr) return;
  // The newest run governs: an earlier one would empty the line while this one still draws it.
  StopRoutine(_lineCor);
  _lineRdr->SetPositionCount(static_cast<int>(_e.size()) + 1);
  _lineRdr->SetPosition(0, gameObject()->Position());
  _lineCor = StartRoutine(ProcessLineTimer(&_e));
}

engine::Routine EffectLine::ProcessLineTimer(const std::vector<Enemy*>* _e) {
  float t = _timer;
  for (;;) {
    if (!(t > 0.0f)) {
      _lineRdr->SetPositionCount(0);
      co_return;
    }
    // The list may have changed since the line was given its points: only those below the count.
    const int count = _lineRdr->PositionCount();
    for (std::size_t i = 0; i < _e->size() && static_cast<int>(i) + 1 < count; ++i)
      _lineRdr->SetPosition(static_cast<int>(i) + 1, (*_e)[i]->_tr->Position());
    co_await engine::NextFrame();
    t -= GetScene().GetClock().DeltaTime();
  }
}

}  // namespace game
